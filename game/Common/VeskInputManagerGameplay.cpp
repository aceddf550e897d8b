// The input manager's battle selection by gamepad and keyboard: a cursor steps over
// the hands and the board, confirm picks a unit and puts it on a playable tile, the
// stick then moves the commanded unit, and inventory items are dragged the same way.
// The pointer is warped along so that whatever follows it follows the cursor.

#include "engine/core/GameObject.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/render/RenderService.hpp"
#include "game/Common/GameplayItemDrag.hpp"
#include "game/Common/GameplaySelectionBattle.hpp"
#include "game/Common/GameplaySelectionCursor.hpp"
#include "game/Common/VeskInputManager.hpp"

#include <algorithm>
#include <array>

namespace Vesk::Common {
namespace {

using engine::GameObject;
using engine::input::Key;

// These eight keys are read straight from the keyboard, so they open the keyboard path without any
// input action having fired.
constexpr std::array NAVIGATE_KEYS = {Key::W,       Key::A,         Key::S,         Key::D,
                                      Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow};

} // namespace

// A gamepad runs the selection step on each call. A keyboard runs it only on a call in which a
// navigate, deploy or cancel key went down, so a player who only moves the mouse keeps the pointer
// where it is.
void VeskInputManager::UpdateGameplaySelection()
{
    if (!isGameplayScene || !_isGamepadGameplayReadyToSelect) {
        return;
    }
    if (IsCurrentDeviceGamepad()) {
        UpdateGamepadGameplayInput();
        return;
    }
    // The navigate keys are read without any check of who owns the keyboard, so this test is what
    // keeps those keys from moving the cursor during a gamepad player's turn.
    if (isMultiplayerMode &&
        GetPlayerDeviceType(currentPlayerIndex) != VeskInputDeviceType::MouseAndKeyboard) {
        return;
    }
    if (WasKeyboardGameplaySelectionInputPressedThisFrame()) {
        UpdateGamepadGameplayInput();
    }
}

// Arming also sends the cursor to its start. Disarming leaves the cursor where it stands and only
// stops UpdateGameplaySelection from acting.
void VeskInputManager::SetGamepadGameplayReadyToSelect(bool on)
{
    _isGamepadGameplayReadyToSelect = on;
    if (on) {
        PutCursorAtCurrentPlayerStart();
    }
}

// The tutorial cursor wins only while isTutorial is set and that cursor exists; otherwise the
// battle cursor is used. The result can be null, so callers test it.
GameplaySelectionCursor* VeskInputManager::ActiveCursor() const
{
    GameplaySelectionCursor* tutorial = isTutorial ? tutorialCursor.Get() : nullptr;
    return tutorial != nullptr ? tutorial : battleCursor.Get();
}

void VeskInputManager::PutCursorAtCurrentPlayerStart()
{
    // Selection is armed, and released after every deployment, on the bot's turns too;
    // the cursor must still wait on the human's hand.
    const bool firstPlayer = currentPlayerIndex == 0 || IsBattleAgainstBot();
    if (GameplaySelectionCursor* cursor = ActiveCursor()) {
        // Player index 1 gives start 1 against a second human, but start 0 against the bot.
        cursor->SetStartForPlayer(firstPlayer ? 0 : 1);
    }
}

// Samples the input once, then applies it in a fixed order: a step for the commanded unit or the
// cursor, then picking a unit, then the item drag. A direction goes to the unit or to the cursor,
// not to both.
void VeskInputManager::UpdateGamepadGameplayInput()
{
    if (ShouldIgnoreHumanInputDuringBotTurn()) {
        return;
    }
    // This can release a block left over from a command that has ended, so it runs before the flag
    // is tested. After the test, the leftover flag would keep returning early and would not be
    // cleared here.
    ClearStaleCommandUIState();
    if (isUIActiveInGameplay || HasGameplayBlockingNavigation()) {
        return;
    }
    const engine::input::Gamepad* pad = GetCurrentPlayerGamepad();
    // Holding the right shoulder turns navigation off, as the same button is the modifier for the
    // world map shortcuts. Without a gamepad the modifier counts as not held, so keyboard steps
    // still pass.
    const bool modifierHeld =
        pad != nullptr && pad->Button(engine::input::GamepadButton::RightShoulder).IsPressed();
    // One step per press: a held direction does not repeat.
    const engine::Vector2 direction =
        !modifierHeld && WasActionPressedThisFrameForCurrentPlayer(gamepadNavigateInputAction)
            ? gamepadNavigateInputAction->ReadVector()
            : engine::Vector2{};
    // A zero vector has to count as no step, because the comparisons below end in an else that
    // would take (0, 0) as up.
    const bool hasDirection = direction != engine::Vector2{};
    const bool confirm =
        WasActionPressedThisFrameForCurrentPlayer(clickSimInputAction) || WasKeyboardDeployPressedThisFrame();
    const bool cancel = WasGameplaySelectionCancelPressedThisFrame();

    // While a unit is being commanded it takes the direction and the cursor makes no step of its
    // own. The pointer flag is raised even if no tile lies that way.
    if (GameObject* unit = GetCommandingNavigationUnit()) {
        if (hasDirection) {
            isPointMoveByGamepadBuffer = true;
            HandleCommandRingNavigation(unit, direction.x, direction.y);
        }
    } else if (GameplaySelectionCursor* cursor = ActiveCursor(); cursor != nullptr && hasDirection) {
        // A diagonal moves horizontally.
        if (direction.x < 0.0f) {
            cursor->MoveLeft();
        } else if (direction.x > 0.0f) {
            cursor->MoveRight();
        } else if (direction.y < 0.0f) {
            cursor->MoveDown();
        } else {
            cursor->MoveUp();
        }
        // Comes after the move, since the warp reads the cursor's screen position.
        ForceUpdateMousePos();
    }
    // Confirm picks a unit only when neither a unit nor an item is held and the inventory is not
    // being browsed. In inventory mode or with an item held, the same press belongs to
    // StepItemDrag.
    if (!tmpUnit.IsAlive() && confirm && !tmpItem.IsAlive() && !isInventorySelectionMode) {
        PickUnitUnderCursor();
    }
    StepItemDrag(confirm, cancel);
}

// Tries three cases in order: the unit already commanded, a unit already on the board, and a unit
// from the hand. tmpUnit stays empty on the early returns, so a failed confirm leaves the player
// free to try again.
void VeskInputManager::PickUnitUnderCursor()
{
    GameplaySelectionCursor* cursor = ActiveCursor();
    GameplaySelectionBattle* battle = selectionBattle.Get();
    GameObject* unit = cursor != nullptr ? cursor->UnitUnderCursor() : nullptr;
    if (battle == nullptr || unit == nullptr || !battle->IsReadyToSelect(*unit)) {
        return;
    }
    // Picking the commanded unit again only puts it back into tmpUnit. The battle gets no new
    // command and the pointer stays put.
    if (unit == battle->CurrentCommandUnit()) {
        tmpUnit.Reset(unit);
        return;
    }
    // Both conditions are needed: a unit that has a tile but is not deployed goes on to the hand
    // case below.
    if (GameObject* tile = battle->TileOf(*unit); tile != nullptr && battle->IsDeployed(*unit)) {
        tmpUnit.Reset(unit);
        battle->RecommandUnitOnTile(*tile);
        WarpCursorToTerrain(tile);
        battle->MarkGamepadSkipDeployThisFrame();
        return;
    }
    GameObject* tile = battle->FindFirstPlayableTile();
    if (tile == nullptr) {
        return; // the card stays in the hand
    }
    // The unit is held before the battle is told. Set afterwards, it would overwrite any release
    // made during that call.
    tmpUnit.Reset(unit);
    battle->DropHandUnitOnTile(*unit, *tile);
    WarpCursorToTerrain(tile);
    battle->MarkGamepadSkipDeployThisFrame();
}

// With no item held, confirm in inventory mode starts a drag. With one held, the drag is carried
// on at each call until cancel or confirm ends it, and cancel wins if both arrive together.
void VeskInputManager::StepItemDrag(bool confirm, bool cancel)
{
    if (!tmpItem.IsAlive()) {
        if (confirm && isInventorySelectionMode) {
            BeginSelectedInventoryItemDrag();
        }
        // Returning here keeps the confirm that began the drag from also ending it in the same
        // call.
        return;
    }
    if (GameplayItemDrag* drag = itemDrag.Get()) {
        drag->ContinueDrag(*tmpItem);
    }
    if (cancel) {
        // The false leaves the inventory closed after a cancelled drag.
        CancelSelectedInventoryItemDrag(false);
    } else if (confirm) {
        // The item is tested afresh because ContinueDrag has run since the check at the top.
        if (GameplayItemDrag* drag = itemDrag.Get(); drag != nullptr && tmpItem.IsAlive()) {
            drag->EndDrag(*tmpItem);
        }
        // The slot is emptied even without a drag object, or the next confirm could not start
        // another drag.
        tmpItem.Reset(nullptr);
    }
}

// Without an item under the cursor nothing changes and the inventory stays open. Otherwise the
// order matters: the item is looked up before the inventory closes, and the cursor is recomputed
// before the pointer is warped to it.
void VeskInputManager::BeginSelectedInventoryItemDrag()
{
    GameplaySelectionCursor* cursor = ActiveCursor();
    GameObject* item = cursor != nullptr ? cursor->InventoryItemUnderCursor() : nullptr;
    if (item == nullptr) {
        return;
    }
    tmpItem.Reset(item);
    cursor->CloseInventory();
    if (GameplayItemDrag* drag = itemDrag.Get()) {
        drag->BeginDrag(*item);
    }
    // The cursor is fetched again because closing the inventory and beginning the drag have both
    // run since the first lookup.
    if (GameplaySelectionCursor* current = ActiveCursor()) {
        current->Recompute();
    }
    ForceUpdateMousePos();
    // Carries the drag on once after the warp, so it does not wait for the next call to
    // StepItemDrag.
    if (GameplayItemDrag* drag = itemDrag.Get(); drag != nullptr && tmpItem.IsAlive()) {
        drag->ContinueDrag(*tmpItem);
    }
}

void VeskInputManager::CancelSelectedInventoryItemDrag(bool reopenInventory)
{
    if (GameplayItemDrag* drag = itemDrag.Get(); drag != nullptr && tmpItem.IsAlive()) {
        drag->CancelDrag(*tmpItem);
    }
    tmpItem.Reset(nullptr);
    if (GameplaySelectionCursor* cursor = ActiveCursor(); cursor != nullptr && reopenInventory) {
        cursor->OpenInventory();
    }
}

// The flag decides whether confirm takes an item or a unit. The index is recomputed only on entry,
// so leaving the mode does not touch the cursor.
void VeskInputManager::SetInventorySelectionMode(bool on)
{
    isInventorySelectionMode = on;
    if (GameplaySelectionCursor* cursor = ActiveCursor(); cursor != nullptr && on) {
        cursor->RecomputeInventoryIndex();
    }
}

// Prefers the picked unit and falls back to the battle's current one. Either must still be under
// command, so once a command ends the result is null and the stick drives the cursor again, even
// if tmpUnit is still set.
GameObject* VeskInputManager::GetCommandingNavigationUnit() const
{
    const GameplaySelectionBattle* battle = selectionBattle.Get();
    if (battle == nullptr) {
        return nullptr;
    }
    if (GameObject* unit = tmpUnit.Get(); unit != nullptr && battle->IsCommanding(*unit)) {
        return unit;
    }
    GameObject* unit = battle->CurrentCommandUnit();
    return unit != nullptr && battle->IsCommanding(*unit) ? unit : nullptr;
}

void VeskInputManager::HandleCommandRingNavigation(GameObject* unit, float x, float y)
{
    GameplaySelectionBattle* battle = selectionBattle.Get();
    // A step made while a simulated move is running is dropped, not queued.
    if (battle == nullptr || unit == nullptr || battle->IsSimulatingMoveToTile()) {
        return;
    }
    GameObject* start = battle->TileOf(*unit);
    // A unit that stands on no tile steps from the one it was last deployed on.
    if (start == nullptr) {
        start = battle->LastDeployedTileOf(*unit);
    }
    // The full vector is passed on, so a diagonal stays diagonal here, unlike a cursor step.
    GameObject* tile = start != nullptr ? battle->FindFieldTileInDirection(*start, {x, y}) : nullptr;
    if (tile == nullptr) {
        return;
    }
    WarpCursorToTerrain(tile);
    battle->StartSimulateMoveToTile(*tile);
}

// Places the battle cursor on the tile and warps to it, or else projects the tile's world position
// through the main camera. Without a mouse it returns first, so the cursor is not placed either.
void VeskInputManager::WarpCursorToTerrain(GameObject* tile)
{
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (tile == nullptr || input == nullptr || input->CurrentMouse() == nullptr) {
        return;
    }
    // TryPlaceOnTile stands last so that it runs only when the battle cursor is the active one.
    // While the tutorial cursor is in charge, the camera projection below is used.
    if (GameplaySelectionCursor* cursor = battleCursor.Get();
        cursor != nullptr && cursor == ActiveCursor() && cursor->TryPlaceOnTile(*tile)) {
        isPointMoveByGamepadBuffer = true;
        input->WarpPointer(cursor->ScreenPosition());
        return;
    }
    if (engine::render::RenderService* render = engine::render::RenderService::Find()) {
        isPointMoveByGamepadBuffer = true;
        input->WarpPointer(render->MainCamera().WorldToScreen(tile->Position()));
    }
}

void VeskInputManager::ForceUpdateMousePos()
{
    // Raised even if no warp follows, whereas WarpCursorToTerrain raises it only just before a
    // warp.
    isPointMoveByGamepadBuffer = true;
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    const GameplaySelectionCursor* cursor = ActiveCursor();
    if (input != nullptr && input->CurrentMouse() != nullptr && cursor != nullptr) {
        input->WarpPointer(cursor->ScreenPosition());
    }
}

// Drops the held unit and both blocking flags. The cursor goes back to its start only if the
// caller asks for it and selection is armed.
void VeskInputManager::ReleaseCommandInputBlock(bool resetSelectionToCurrentPlayerStart)
{
    tmpUnit.Reset(nullptr);
    isUnitCommandInGameplayActive = false;
    if (isUIActiveInGameplay) {
        SetIsUIActiveInGameplay(false);
    }
    if (resetSelectionToCurrentPlayerStart && _isGamepadGameplayReadyToSelect) {
        PutCursorAtCurrentPlayerStart();
    }
}

// Lets go of the unit alone; the command and UI flags stay as they are, unlike in
// ReleaseCommandInputBlock.
void VeskInputManager::ClearGamepadSelectionUnit()
{
    tmpUnit.Reset(nullptr);
}

// A flag is stale when the battle has no commanded unit. Inventory mode is exempt, since items are
// browsed without one. A panel on the stack that blocks gameplay still does so afterwards, because
// HasGameplayBlockingNavigation asks the panels and not the flag.
void VeskInputManager::ClearStaleCommandUIState()
{
    const GameplaySelectionBattle* battle = selectionBattle.Get();
    if (isGameplayScene && battle != nullptr && battle->CurrentCommandUnit() == nullptr &&
        (isUnitCommandInGameplayActive || isUIActiveInGameplay) && !isInventorySelectionMode) {
        ReleaseCommandInputBlock(false);
    }
}

bool VeskInputManager::IsGameplayCommandInputBlockActive() const
{
    if (!isGameplayScene) {
        return false;
    }
    const GameplaySelectionBattle* battle = selectionBattle.Get();
    const GameObject* unit = battle != nullptr ? battle->CurrentCommandUnit() : nullptr;
    // A non-null unit implies a non-null battle, so the battle needs no test of its own here.
    return isUnitCommandInGameplayActive || (unit != nullptr && battle->IsCommanding(*unit));
}

bool VeskInputManager::WasGameplaySelectionCancelPressedThisFrame() const
{
    return WasActionPressedThisFrameForCurrentPlayer(cancelInputAction) ||
           WasActionPressedThisFrameForCurrentPlayer(cancelUnitInputAction);
}

bool VeskInputManager::WasKeyboardNavigatePressedThisFrame() const
{
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    const engine::input::Keyboard* keyboard = input != nullptr ? input->CurrentKeyboard() : nullptr;
    return keyboard != nullptr &&
           std::ranges::any_of(NAVIGATE_KEYS, [&](Key key) { return keyboard->WasPressedThisFrame(key); });
}

// Accepts a press only if the control behind it belongs to a keyboard that the current player may
// use. The control is asked for only on the frame of the press.
bool VeskInputManager::WasKeyboardActionPressedThisFrame(const engine::input::InputAction* action) const
{
    const engine::input::InputControl* control =
        action != nullptr && action->WasPressedThisFrame() ? action->ActiveControl() : nullptr;
    return control != nullptr && control->Device().Kind() == engine::input::DeviceKind::Keyboard &&
           IsDeviceAllowedForCurrentPlayer(&control->Device());
}

bool VeskInputManager::WasKeyboardGameplayCancelPressedThisFrame() const
{
    return WasKeyboardActionPressedThisFrame(cancelInputAction) ||
           WasKeyboardActionPressedThisFrame(cancelUnitInputAction);
}

bool VeskInputManager::WasKeyboardGameplaySelectionInputPressedThisFrame() const
{
    return WasKeyboardNavigatePressedThisFrame() || WasKeyboardDeployPressedThisFrame() ||
           WasKeyboardGameplayCancelPressedThisFrame();
}

} // namespace Vesk::Common
