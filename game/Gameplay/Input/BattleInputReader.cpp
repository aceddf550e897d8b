/*
 * Collects a frame's input into a snapshot, so the dispatch can work from plain values without
 * asking the input system. The constructor looks up the named actions once; Read then empties the
 * snapshot and fills it with command presses, action states, device buttons and the board objects
 * under the pointers. Each ray cast hit is resolved to its unit and tile, and to what a click
 * there would do with the commanded unit. Presses are recorded per device without judging whose
 * turn it is, which is left to the dispatch and its gate.
 */
#include "game/Gameplay/Input/BattleInputReader.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Common/VeskInputButtonIconDatabase.hpp"
#include "game/Common/VeskInputCommandInputMatcher.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Vesk::Gameplay {

namespace {

using Common::VeskInputCommandInputMatcher;
using engine::input::GamepadButton;
using engine::input::InputAction;
using Key = BattleInputSnapshot::Key;

// Shift is not in this table because it is read through the keyboard's own Shift control. A new
// snapshot key needs a row here or it stays unpressed.
constexpr std::array<std::pair<Key, engine::input::Key>, 9> FIXED_KEYS = {{
    {Key::F1, engine::input::Key::F1},
    {Key::F2, engine::input::Key::F2},
    {Key::F3, engine::input::Key::F3},
    {Key::F4, engine::input::Key::F4},
    {Key::F5, engine::input::Key::F5},
    {Key::F6, engine::input::Key::F6},
    {Key::F, engine::input::Key::F},
    {Key::V, engine::input::Key::V},
    {Key::B, engine::input::Key::B},
}};

constexpr std::array<GamepadButton, 8> FACE_AND_DPAD = {
    GamepadButton::South,  GamepadButton::East,     GamepadButton::West,     GamepadButton::North,
    GamepadButton::DpadUp, GamepadButton::DpadDown, GamepadButton::DpadLeft, GamepadButton::DpadRight};

// A missing action reads as not pressed and without a device. An action can also be pressed with
// no active control; its device is then null, and unit commands do not count it.
BattleInputSnapshot::Action ReadAction(const InputAction* action)
{
    if (action == nullptr) {
        return {};
    }
    const engine::input::InputControl* control = action->ActiveControl();
    return {action->WasPressedThisFrame(), control != nullptr ? &control->Device() : nullptr};
}

// Without a render service there is no camera to convert with, so the screen point itself is used
// for the ray cast.
engine::Vector2 ToWorld(engine::Vector2 screen)
{
    engine::render::RenderService* render = engine::render::RenderService::Find();
    return render != nullptr ? render->MainCamera().ScreenToWorld(screen) : screen;
}

} // namespace

BattleInputReader::BattleInputReader(engine::input::InputSystem* input) : _input(input)
{
    // The actions are not looked up in this case; Read also stops early without an input system,
    // so they are not used.
    if (input == nullptr) {
        return;
    }
    const auto find = [input](std::string_view name) {
        InputAction* action = input->FindAction(name);
        // A missing binding is reported once, at construction, and stays null. The reading code
        // tests for that, so the other inputs keep working.
        if (action == nullptr) {
            engine::Log::Warning("Battle input: the bindings have no action \"" + std::string(name) +
                                 "\"; it is never pressed");
        }
        return action;
    };
    _rotateLeftInputAction = find("RotateLeft");
    _rotateRightInputAction = find("RotateRight");
    _deployInputAction = find("Deploy");
    _pauseInputAction = find("Pause");
    _cancelInputAction = find("CancelUnit");
    _retreatInputAction = find("RetreatUnit");
    _scrollToRotateInputAction = find("ScrollToRotate");
    _escapeInputAction = find("CancelOnSelectUnit");
    _clickInputAction = find("Click");
}

void BattleInputReader::Read(BattleInputSnapshot& snapshot, const TileUnit* commandUnit,
                             const BattleClickQueries* queries) const
{
    // Keep the lists' storage from frame to frame.
    auto clickHits = std::move(snapshot.ClickHits);
    auto pointerHits = std::move(snapshot.PointerHits);
    auto touchHits = std::move(snapshot.TouchHits);
    auto commandDevices = std::move(snapshot.CommandDevices);
    // Resets every other field to its default, so a device that has gone or a button that was let
    // go leaves nothing behind from the last frame.
    snapshot = BattleInputSnapshot{};
    snapshot.ClickHits = std::move(clickHits);
    snapshot.PointerHits = std::move(pointerHits);
    snapshot.TouchHits = std::move(touchHits);
    snapshot.CommandDevices = std::move(commandDevices);
    // The device lists are only appended to later, so last frame's presses must go now. The hit
    // lists are cleared or overwritten when the pointers are read.
    for (auto& devices : snapshot.CommandDevices) {
        devices.clear();
    }
    snapshot.UnscaledDeltaTime = engine::Time::UnscaledDeltaTime();
    // The pointer step will not run, so the hits kept from the last frame have to be cleared here.
    if (_input == nullptr) {
        snapshot.ClickHits.clear();
        snapshot.PointerHits.clear();
        snapshot.TouchHits.clear();
        return;
    }
    ReadCommands(snapshot);
    ReadActions(snapshot);
    ReadDevices(snapshot);
    ReadPointers(snapshot, commandUnit, queries);
}

void BattleInputReader::ReadCommands(BattleInputSnapshot& snapshot) const
{
    const Common::VeskInputButtonIconDatabase* database = Common::VeskInputButtonIconDatabase::Default();
    // Without the database the lists stay empty, but the input actions and fixed keys are still
    // read.
    if (database == nullptr) {
        return;
    }
    engine::input::InputDevice* mouse = _input->CurrentMouse();
    engine::input::InputDevice* keyboard = _input->CurrentKeyboard();
    const std::vector<engine::input::Gamepad*> gamepads = _input->Gamepads();
    for (std::size_t i = 0; i < BATTLE_COMMAND_COUNT; ++i) {
        const auto command = VeskInputCommandInputMatcher::ResolveCommand(
            *database, Common::VeskInputIconSceneCategory::Battle, BATTLE_COMMAND_IDS[i]);
        if (!command) {
            continue;
        }
        // The index is the command's enumerator value, which is how a press finds its way back to
        // its command.
        auto& devices = snapshot.CommandDevices[i];
        const auto pressedOn = [&](Common::VeskInputIconDevice iconDevice,
                                   engine::input::InputDevice* device) {
            // Each device that pressed the command is added, so a keyboard and two gamepads
            // pressing together give three entries and the dispatch can refuse one while accepting
            // another.
            if (VeskInputCommandInputMatcher::WasDeviceMappingPressed(*database, command->icons, iconDevice,
                                                                      device, {})) {
                devices.push_back(device);
            }
        };
        pressedOn(Common::VeskInputIconDevice::Mouse, mouse);
        pressedOn(Common::VeskInputIconDevice::Keyboard, keyboard);
        // All gamepads are read, not just the current player's, because whose press counts is
        // decided later. The icon set is chosen per gamepad, as they may be of different kinds.
        for (engine::input::Gamepad* pad : gamepads) {
            pressedOn(VeskInputCommandInputMatcher::ResolveGamepadIconDevice(*pad), pad);
        }
    }
}

void BattleInputReader::ReadActions(BattleInputSnapshot& snapshot) const
{
    snapshot.RotateLeft = ReadAction(_rotateLeftInputAction);
    snapshot.RotateRight = ReadAction(_rotateRightInputAction);
    snapshot.Deploy = ReadAction(_deployInputAction);
    snapshot.Pause = ReadAction(_pauseInputAction);
    snapshot.CancelUnit = ReadAction(_cancelInputAction);
    snapshot.RetreatUnit = ReadAction(_retreatInputAction);
    snapshot.CancelOnSelectUnit = ReadAction(_escapeInputAction);
    // The sign is kept, as the dispatch turns right for positive values and left for negative
    // ones. The device can be null even with a value, and the dispatch then falls back to the
    // mouse.
    if (_scrollToRotateInputAction != nullptr) {
        snapshot.ScrollToRotate = _scrollToRotateInputAction->ReadFloat();
        snapshot.ScrollDevice = ReadAction(_scrollToRotateInputAction).ActiveDevice;
    }
    if (_clickInputAction != nullptr) {
        // Tells a missing click action from one that is merely not pressed; without it the mouse
        // steps for hand and board units do nothing.
        snapshot.HasClick = true;
        snapshot.ClickPressedThisFrame = _clickInputAction->WasPressedThisFrame();
        snapshot.ClickHeld = _clickInputAction->IsPressed();
        snapshot.ClickReleasedThisFrame = _clickInputAction->WasReleasedThisFrame();
    }
}

void BattleInputReader::ReadDevices(BattleInputSnapshot& snapshot) const
{
    if (const engine::input::Keyboard* keyboard = _input->CurrentKeyboard()) {
        snapshot.Keyboard = keyboard;
        for (const auto& [key, engineKey] : FIXED_KEYS) {
            snapshot.KeysPressedThisFrame[static_cast<std::size_t>(key)] =
                keyboard->WasPressedThisFrame(engineKey);
        }
        snapshot.KeysPressedThisFrame[static_cast<std::size_t>(Key::Shift)] =
            keyboard->Shift().WasPressedThisFrame();
    }
    if (const engine::input::Mouse* mouse = _input->CurrentMouse()) {
        const engine::input::InputControl& left = mouse->Button(engine::input::MouseButton::Left);
        snapshot.Mouse = mouse;
        snapshot.MouseLeftPressedThisFrame = left.WasPressedThisFrame();
        snapshot.MouseLeftReleasedThisFrame = left.WasReleasedThisFrame();
        snapshot.MouseLeftHeld = left.IsPressed();
    }
    // With a manager only the current player's gamepad is read for Select and the face and d-pad
    // buttons, and if that player has none these stay unpressed. Without a manager the last used
    // gamepad stands in.
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    const engine::input::Gamepad* pad =
        manager != nullptr ? manager->GetCurrentPlayerGamepad() : _input->LastUsedGamepad();
    if (pad != nullptr) {
        snapshot.Gamepad = pad;
        snapshot.GamepadSelectPressedThisFrame = pad->Button(GamepadButton::Select).WasPressedThisFrame();
        for (const GamepadButton button : FACE_AND_DPAD) {
            snapshot.GamepadFaceOrDpadHeld =
                snapshot.GamepadFaceOrDpadHeld || pad->Button(button).IsPressed();
        }
    }
    if (const engine::input::Touchscreen* touch = _input->CurrentTouchscreen()) {
        snapshot.Touchscreen = touch;
        snapshot.PrimaryTouchPhase = touch->PrimaryTouch().Phase;
    }
}

void BattleInputReader::ReadPointers(BattleInputSnapshot& snapshot, const TileUnit* commandUnit,
                                     const BattleClickQueries* queries) const
{
    const engine::input::Mouse* mouse = _input->CurrentMouse();
    const engine::input::Touchscreen* touch = _input->CurrentTouchscreen();
    const engine::Vector2 touchPosition =
        touch != nullptr ? touch->PrimaryTouch().Position : engine::Vector2{};
    // The click is at the mouse, or at the primary touch when there is no mouse. The hover
    // position can differ from it, because the manager supplies its own when there is one.
    const engine::Vector2 clickPosition = mouse != nullptr ? mouse->Position() : touchPosition;
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    const engine::Vector2 pointerPosition = manager != nullptr ? manager->GetMousePos() : clickPosition;

    snapshot.PointerOverUi = engine::ui::EventSystem::IsPointerOverUI(clickPosition);
    CastInto(snapshot.ClickHits, clickPosition, commandUnit, queries);
    // Equal positions would hit the same objects, so the list is copied and not cast again. With
    // neither a mouse nor a manager, all three positions coincide and one ray cast serves them
    // all.
    if (pointerPosition == clickPosition) {
        snapshot.PointerHits = snapshot.ClickHits;
    } else {
        CastInto(snapshot.PointerHits, pointerPosition, commandUnit, queries);
    }
    // The list still holds the last frame's hits, so it has to be emptied when no touch is under
    // way.
    if (touch == nullptr || touch->PrimaryTouch().Phase == engine::input::TouchPhase::None) {
        snapshot.TouchHits.clear();
    } else if (touchPosition == clickPosition) {
        snapshot.TouchHits = snapshot.ClickHits;
    } else {
        CastInto(snapshot.TouchHits, touchPosition, commandUnit, queries);
    }
}

void BattleInputReader::CastInto(std::vector<BattlePointerHit>& hits, engine::Vector2 screen,
                                 const TileUnit* commandUnit, const BattleClickQueries* queries)
{
    // The hits are stored in the order the ray cast returns them, and the dispatch takes the first
    // as the nearest, so they must not be reordered.
    hits.clear();
    for (const engine::physics::RaycastHit2D& raycast :
         engine::physics::Physics2D::RaycastAll(ToWorld(screen))) {
        hits.push_back(ResolveHit(raycast, commandUnit, queries));
    }
}

BattlePointerHit BattleInputReader::ResolveHit(const engine::physics::RaycastHit2D& raycast,
                                               const TileUnit* commandUnit, const BattleClickQueries* queries)
{
    BattlePointerHit hit;
    hit.Object = &raycast.Object();
    // The collider that was hit may sit on a child object, so the unit and the tile are looked for
    // up through its parents.
    TileUnit* unit = raycast.GetComponentInParent<TileUnit>();
    TerrainTile* tile = raycast.GetComponentInParent<TerrainTile>();
    if (unit != nullptr) {
        hit.Unit = unit;
        hit.UnitOnTile = unit->CurrentTerrain() != nullptr;
        hit.UnitIsMine = unit->IsMine();
        // A unit on the board need not be a child of its tile, so the tile it stands on is used.
        // For a unit in the hand this stays null.
        if (tile == nullptr) {
            tile = unit->CurrentTerrain();
        }
    }
    hit.Tile = tile;
    // True for a bare hit on an occupied tile as well, which keeps the dispatch from taking that
    // tile for empty ground.
    hit.TileHoldsUnit = tile != nullptr && tile->Unit() != nullptr;
    // Clicking a unit or the tile beneath it gives the same target, so the click queries answer
    // alike for both.
    hit.Target = tile != nullptr ? &tile->GetGameObject() : hit.Object;
    // With no commanded unit the click flags keep their defaults, since there is nothing to
    // compare with or ask about.
    if (commandUnit == nullptr) {
        return hit;
    }
    // Covers the tile the unit is on, the one it was last deployed to and the unit's own object.
    // The null test matters: a unit in the hand has no tile, and a hit without one would otherwise
    // match it.
    hit.IsCommandUnitPlace = (tile != nullptr && (tile == commandUnit->CurrentTerrain() ||
                                                  tile == commandUnit->LastDeployedTile.Get())) ||
                             hit.Object == &commandUnit->GetGameObject();
    if (queries != nullptr && !hit.IsCommandUnitPlace) {
        // Attack has precedence and the move is then not asked about, so at most one of the two is
        // true.
        hit.Attackable = queries->IsClickOnAttackableTile(*hit.Target);
        hit.Movable = !hit.Attackable && queries->IsClickOnMovableTile(*hit.Target);
    }
    return hit;
}

} // namespace Vesk::Gameplay
