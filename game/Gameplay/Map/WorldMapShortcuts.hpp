#pragma once

// The world map's command shortcuts: the squad, inventory and sin windows, the map-info
// and threat-level windows. A cheap pre-filter runs first: only a frame in which a key
// bound to one of the five commands went down, the gamepad shortcut modifier is held or
// an allowed gamepad's select went down tests the commands themselves. While the
// modifier is held the UI's "Navigate" action is off, so the stick does not move the
// selection.

#include "engine/core/Ref.hpp"

#include <array>
#include <string_view>

namespace engine::ui {
class Button;
class UIWindow;
} // namespace engine::ui
namespace Vesk::UI {
class ItemPanel;
class SinPanelManager;
class SquadPanel;
} // namespace Vesk::UI

namespace Vesk::Gameplay {

class WorldMapShortcuts
{
public:
    static constexpr std::string_view SquadCommandId = "squard";
    static constexpr std::string_view InventoryCommandId = "item";
    static constexpr std::string_view SinCommandId = "sin";
    static constexpr std::string_view MapInfoCommandId = "map info";
    static constexpr std::string_view ThreatLevelCommandId = "threatLevel";
    static constexpr std::array<std::string_view, 5> CommandIds{SquadCommandId, InventoryCommandId, SinCommandId,
                                                                MapInfoCommandId, ThreatLevelCommandId};
    static constexpr std::string_view MapInfoButtonName = "MapInfo_Button";
    static constexpr std::string_view MapInfoWindowName = "MaoInfo_Panel";
    static constexpr std::string_view ThreatLevelButtonName = "ButtonGeneric_ThreatInfo";
    static constexpr std::string_view ThreatLevelTooltipName = "Tooltip_threat";
    static constexpr std::string_view NavigateActionName = "Navigate";

    // Scene references; each is looked up on first use when the scene leaves it unset.
    engine::Ref<engine::ui::Button> _mapInfoButton;
    engine::Ref<engine::ui::Button> _threatLevelButton;
    engine::Ref<engine::ui::UIWindow> _mapInfoWindow;
    engine::Ref<engine::ui::UIWindow> _threatLevelWindow;
    engine::Ref<UI::ItemPanel> _inventoryPanel;
    engine::Ref<UI::SinPanelManager> _sinPanel;
    engine::Ref<UI::SquadPanel> _regularSquadPanel;

    // Every frame: the modifier held turns the Navigate action off, its release back on.
    void UpdateWorldMapShortcutNavigationSuppression();
    // Turns the suppression off (the level manager going away).
    void EndNavigationSuppression();
    bool IsNavigationSuppressed() const { return _isWorldMapShortcutNavigationSuppressed; }

    // Every frame while the marker stands: opens the window of each command pressed.
    void TickWorldMapCommandShortcuts(bool isMarkerWalking);
    // Whether this frame may hold a shortcut at all.
    static bool PassesShortcutPreFilter();

    void InvokeRegularSquadPanel();
    void InvokeInventoryPanel();
    void InvokeRegularSinPanel();
    void InvokeMapInfoButton();
    void InvokeThreatLevelButton();

private:
    static bool WasCommandPressed(std::string_view commandId);
    static bool WasBoundKeyPressed();
    static bool WasAllowedGamepadSelectPressed();
    bool IsAnyRegularWindowOpen();
    UI::ItemPanel* InventoryPanel();
    // The scene's Regular sin window, inactive ones included.
    UI::SinPanelManager* SinPanel();
    // The scene's first squad window that the shortcut opens, inactive ones included.
    UI::SquadPanel* RegularSquadPanel();
    engine::ui::UIWindow* MapInfoWindow();
    engine::ui::UIWindow* ThreatLevelWindow();
    // Clicks the button if it is active and interactable.
    static void ClickIfUsable(engine::ui::Button* button);

    bool _isWorldMapShortcutNavigationSuppressed = false;
    bool _didDisableNavigateForShortcut = false;
};

} // namespace Vesk::Gameplay
