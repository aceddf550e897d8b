/*
 * Turns command presses on the world map into opened windows and silences UI navigation while the
 * shortcut modifier is held. Each frame's command tick passes a pre-filter, tests the commands one
 * by one and calls the matching invoke method. Squad, inventory and sin windows exclude one
 * another, while map info and threat level act on their window or, failing that, press a button in
 * the scene. Windows and buttons are looked up when first needed and kept in references that are
 * searched again whenever they are empty. Suppression remembers whether it disabled the action
 * itself, so ending it restores only its own change.
 */
#include "game/Gameplay/Map/WorldMapShortcuts.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputButtonIconDatabase.hpp"
#include "game/Common/VeskInputCommandInputMatcher.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

using Common::VeskInputCommandInputMatcher;

// Searches depth first through the children; the object's own name is not tested.
bool HasDescendantNamed(const engine::GameObject& object, std::string_view name)
{
    for (const engine::GameObject* child : object.Children()) {
        if (child->GetName() == name || HasDescendantNamed(*child, name)) {
            return true;
        }
    }
    return false;
}

// The first button on or under the first object of that name, inactive ones included.
engine::ui::Button* FindButtonUnder(std::string_view name)
{
    for (engine::ui::Button* button : engine::Engine::Current().FindObjectsOfType<engine::ui::Button>(true)) {
        // Climbs from each button towards the root, so a named object is found only if a button
        // sits on it or below it.
        for (engine::GameObject* at = &button->GetGameObject(); at != nullptr; at = at->GetParent()) {
            if (at->GetName() == name) {
                return at->GetComponentInChildren<engine::ui::Button>(true);
            }
        }
    }
    return nullptr;
}

template <class Predicate>
engine::ui::UIWindow* FindWindow(Predicate matches)
{
    const auto windows = engine::Engine::Current().FindObjectsOfType<engine::ui::UIWindow>(true);
    const auto found = std::ranges::find_if(windows, [&](engine::ui::UIWindow* window) { return matches(*window); });
    return found != windows.end() ? *found : nullptr;
}

bool IsAllowed(const engine::input::InputDevice& device)
{
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    // With no input manager there is no player to restrict, so every device is accepted.
    return manager == nullptr || manager->IsDeviceAllowedForCurrentPlayer(&device);
}

} // namespace

void WorldMapShortcuts::UpdateWorldMapShortcutNavigationSuppression()
{
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    const bool held = manager != nullptr && manager->IsWorldMapShortcutModifierHeldForCurrentPlayer();
    // Work is done only when the modifier changes state, so the action is switched once per press
    // and once per release. A missing manager counts as released.
    if (held == _isWorldMapShortcutNavigationSuppressed) {
        return;
    }
    if (!held) {
        EndNavigationSuppression();
        return;
    }
    // Set even if the action is missing or already disabled, because IsNavigationSuppressed must
    // report the held modifier in either case.
    _isWorldMapShortcutNavigationSuppressed = true;
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    engine::input::InputAction* navigate = input != nullptr ? input->FindAction(NavigateActionName) : nullptr;
    // An action that something else had already disabled is left alone and not recorded, so the
    // release will not enable it by mistake.
    if (navigate != nullptr && navigate->IsEnabled()) {
        navigate->SetEnabled(false);
        _didDisableNavigateForShortcut = true;
    }
}

// Can be called at any time: without a prior disable it only clears the flag.
void WorldMapShortcuts::EndNavigationSuppression()
{
    _isWorldMapShortcutNavigationSuppressed = false;
    if (!_didDisableNavigateForShortcut) {
        return;
    }
    // Only an action this manager turned off is turned back on.
    _didDisableNavigateForShortcut = false;
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    // The action is looked up afresh instead of being kept from the press, and nothing happens if
    // it can no longer be found.
    if (engine::input::InputAction* navigate = input != nullptr ? input->FindAction(NavigateActionName) : nullptr) {
        navigate->SetEnabled(true);
    }
}

// Tells only that some key of some command went down, not which command;
// TickWorldMapCommandShortcuts tests the commands themselves afterwards.
bool WorldMapShortcuts::WasBoundKeyPressed()
{
    const Common::VeskInputButtonIconDatabase* database = Common::VeskInputButtonIconDatabase::Default();
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    engine::input::Keyboard* keyboard = input != nullptr ? input->CurrentKeyboard() : nullptr;
    if (database == nullptr || keyboard == nullptr || !IsAllowed(*keyboard)) {
        return false;
    }
    // The keys come from the commands' bindings, so a rebound command still gets through.
    return std::ranges::any_of(CommandIds, [&](std::string_view id) {
        const auto command =
            VeskInputCommandInputMatcher::ResolveCommand(*database, Common::VeskInputIconSceneCategory::WorldMap, id);
        if (!command) {
            return false;
        }
        const auto [chord, first, second] =
            VeskInputCommandInputMatcher::GetInputIds(command->icons, Common::VeskInputIconDevice::Keyboard);
        // For a chord, either key going down is enough at this stage, since this only decides
        // whether the full test is worth running. Ids without a binding path are passed over.
        for (const std::string& inputId : {first, chord ? second : std::string()}) {
            const auto path =
                VeskInputCommandInputMatcher::TryGetBindingPath(*database, Common::VeskInputIconDevice::Keyboard, inputId);
            if (path && VeskInputCommandInputMatcher::WasBindingPressedThisFrame(*keyboard, *path)) {
                return true;
            }
        }
        return false;
    });
}

bool WorldMapShortcuts::WasAllowedGamepadSelectPressed()
{
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (input == nullptr) {
        return false;
    }
    return std::ranges::any_of(input->Gamepads(), [](const engine::input::Gamepad* pad) {
        return IsAllowed(*pad) && pad->Button(engine::input::GamepadButton::Select).WasPressedThisFrame();
    });
}

bool WorldMapShortcuts::PassesShortcutPreFilter()
{
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    // Any one of the three signs suffices, and the key and gamepad scans are skipped once an
    // earlier sign holds.
    return (manager != nullptr && manager->IsWorldMapShortcutModifierHeldForCurrentPlayer()) || WasBoundKeyPressed() ||
           WasAllowedGamepadSelectPressed();
}

bool WorldMapShortcuts::WasCommandPressed(std::string_view commandId)
{
    // Passing IsAllowed applies the same device restriction here as in the pre-filter.
    return VeskInputCommandInputMatcher::WasWorldMapCommandPressedThisFrame(commandId, IsAllowed);
}

// The tests are independent, so two commands pressed in one frame are both tried, in this order.
// Squad, inventory and sin then sort it out through IsAnyRegularWindowOpen.
void WorldMapShortcuts::TickWorldMapCommandShortcuts(bool isMarkerWalking)
{
    if (isMarkerWalking || Common::VeskInputManager::Instance() == nullptr || !PassesShortcutPreFilter()) {
        return;
    }
    if (WasCommandPressed(SquadCommandId)) {
        InvokeRegularSquadPanel();
    }
    if (WasCommandPressed(InventoryCommandId)) {
        InvokeInventoryPanel();
    }
    if (WasCommandPressed(SinCommandId)) {
        InvokeRegularSinPanel();
    }
    // Select on an allowed gamepad opens map info directly, without needing a match for the
    // command.
    if (WasCommandPressed(MapInfoCommandId) || WasAllowedGamepadSelectPressed()) {
        InvokeMapInfoButton();
    }
    if (WasCommandPressed(ThreatLevelCommandId)) {
        InvokeThreatLevelButton();
    }
}

// The reference is filled on first use; while no panel is found, each call searches again.
UI::ItemPanel* WorldMapShortcuts::InventoryPanel()
{
    if (!_inventoryPanel) {
        _inventoryPanel.Reset(engine::Engine::Current().FindObjectOfType<UI::ItemPanel>());
    }
    return _inventoryPanel.Get();
}

UI::SinPanelManager* WorldMapShortcuts::SinPanel()
{
    if (!_sinPanel) {
        for (auto* panel : engine::Engine::Current().FindObjectsOfType<UI::SinPanelManager>(true)) {
            // A scene may hold sin panels of other types, so the first Regular one is chosen and
            // remembered.
            if (panel->SinPanelType == UI::SinPanelType::Regular) {
                _sinPanel.Reset(panel);
                break;
            }
        }
    }
    return _sinPanel.Get();
}

UI::SquadPanel* WorldMapShortcuts::RegularSquadPanel()
{
    if (!_regularSquadPanel) {
        for (auto* panel : engine::Engine::Current().FindObjectsOfType<UI::SquadPanel>(true)) {
            // The panel itself says whether the shortcut may open it; the first that agrees is
            // remembered.
            if (panel->CanOpenFromWorldMapShortcut()) {
                _regularSquadPanel.Reset(panel);
                break;
            }
        }
    }
    return _regularSquadPanel.Get();
}

// Looks up all three panels as a side effect. A panel that is not found counts as closed.
bool WorldMapShortcuts::IsAnyRegularWindowOpen()
{
    const UI::ItemPanel* inventory = InventoryPanel();
    const UI::SinPanelManager* sins = SinPanel();
    const UI::SquadPanel* squad = RegularSquadPanel();
    return (inventory != nullptr && inventory->IsOpen()) || (sins != nullptr && sins->IsOpen()) ||
           (squad != nullptr && squad->IsOpen());
}

// Does nothing while any of the three regular windows is open, this one included, so pressing the
// shortcut again neither reopens nor closes it.
void WorldMapShortcuts::InvokeRegularSquadPanel()
{
    UI::SquadPanel* squad = RegularSquadPanel();
    if (squad != nullptr && !IsAnyRegularWindowOpen()) {
        squad->OpenSquadPanel();
    }
}

void WorldMapShortcuts::InvokeRegularSinPanel()
{
    UI::SinPanelManager* sins = SinPanel();
    // The same exclusion as for the squad panel: an open inventory or squad window blocks this
    // one.
    if (sins != nullptr && !IsAnyRegularWindowOpen()) {
        sins->OpenSinPanel();
    }
}

void WorldMapShortcuts::InvokeInventoryPanel()
{
    UI::ItemPanel* inventory = InventoryPanel();
    // Checked at the moment of opening, so a squad window that reports itself open after an
    // earlier command in the same tick blocks the inventory.
    if (inventory != nullptr && !IsAnyRegularWindowOpen()) {
        inventory->OpenInventoryPanel(false);
    }
}

// Matches on the window object's own name, unlike the threat-level window, which is recognised by
// something inside it.
engine::ui::UIWindow* WorldMapShortcuts::MapInfoWindow()
{
    if (!_mapInfoWindow) {
        _mapInfoWindow.Reset(
            FindWindow([](const engine::ui::UIWindow& window) { return window.GetGameObject().GetName() == MapInfoWindowName; }));
    }
    return _mapInfoWindow.Get();
}

engine::ui::UIWindow* WorldMapShortcuts::ThreatLevelWindow()
{
    if (!_threatLevelWindow) {
        _threatLevelWindow.Reset(FindWindow([](const engine::ui::UIWindow& window) {
            // The window's own name plays no part; the first window with a descendant of this name
            // is taken.
            return HasDescendantNamed(window.GetGameObject(), ThreatLevelTooltipName);
        }));
    }
    return _threatLevelWindow.Get();
}

void WorldMapShortcuts::ClickIfUsable(engine::ui::Button* button)
{
    // A hidden or disabled button is not pressed, so the shortcut cannot trigger what the button
    // itself currently refuses.
    if (button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable()) {
        button->Press();
    }
}

// The window is preferred, and the button is searched for and pressed only when no such window
// exists in the scene.
void WorldMapShortcuts::InvokeMapInfoButton()
{
    if (engine::ui::UIWindow* window = MapInfoWindow()) {
        // A second press leaves the window open.
        if (!window->IsOpen()) {
            window->Show();
        }
        return;
    }
    if (!_mapInfoButton) {
        _mapInfoButton.Reset(FindButtonUnder(MapInfoButtonName));
    }
    ClickIfUsable(_mapInfoButton.Get());
}

// Unlike map info, a second press closes the window, because it is toggled. The button is again
// only the fallback for a scene without the window.
void WorldMapShortcuts::InvokeThreatLevelButton()
{
    if (engine::ui::UIWindow* window = ThreatLevelWindow()) {
        window->Toggle();
        return;
    }
    if (!_threatLevelButton) {
        _threatLevelButton.Reset(FindButtonUnder(ThreatLevelButtonName));
    }
    ClickIfUsable(_threatLevelButton.Get());
}

} // namespace Vesk::Gameplay
