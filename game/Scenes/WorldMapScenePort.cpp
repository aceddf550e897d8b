/*
 * Builds the small confirmation window for a port crossing and puts its PortManager on the frame
 * beside the UIWindow. The price is written once from the manager's constant, so nothing has to
 * refresh it when the popup opens. Confirm goes to the manager and cancel only hides the window,
 * both through references tested at the click.
 */
#include "game/Scenes/WorldMapScenePort.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/Run/PortManager.hpp"

#include <functional>
#include <string>

namespace Vesk {
namespace {

constexpr engine::Vector2 POPUP_SIZE{420.0f, 200.0f};
constexpr engine::Vector2 BUTTON_SIZE{150.0f, 40.0f};
constexpr float MARGIN = 14.0f;
const engine::Color BORDER{0.55f, 0.58f, 0.65f, 1.0f};

// Both buttons sit on one row, at 200 - 40 - 14 = 146 from the top, and differ only in x, name,
// caption and action. The action is bound to the frame, so the border is part of the clickable
// button.
void PopupButton(engine::GameObject& popup, const std::string& name, const std::string& key, float x,
                 std::function<void()> action)
{
    engine::GameObject& body = CreateHudPanel(
        popup, name, HudTopLeft(x, POPUP_SIZE.y - BUTTON_SIZE.y - MARGIN, BUTTON_SIZE.x, BUTTON_SIZE.y),
        BORDER);
    CreateHudKeyLabel(body, "Caption", key, 4.0f, (BUTTON_SIZE.y - 26.0f) / 2.0f, BUTTON_SIZE.x - 12.0f,
                      BattleHudLook::BODY_FONT_SIZE)
        .Horizontal = engine::text::HorizontalAlignment::Center;
    UI::ButtonClickAction::Bind(*body.GetParent(), std::move(action));
}

} // namespace

UI::PortManager& BuildPortPopup(engine::GameObject& canvas)
{
    engine::GameObject& body = CreateHudPanel(
        canvas, "PortPopup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, POPUP_SIZE, {}}, BORDER);
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    window.TransitionSeconds = 0.15f;
    auto& port = frame.AddComponent<UI::PortManager>();
    port._window.Reset(&window);

    const float width = POPUP_SIZE.x - 2.0f * MARGIN;
    CreateHudKeyLabel(body, "Title", "WorldMap_Port_Title", MARGIN, 10.0f, width,
                      BattleHudLook::NUMBER_FONT_SIZE);
    CreateHudKeyLabel(body, "Question", "WorldMap_Port_Question", MARGIN, 44.0f, width,
                      BattleHudLook::BODY_FONT_SIZE);
    // The unit below starts a fixed 60 units into this row, so the price has to stay narrower than
    // that to keep clear of it.
    engine::ui::Text& cost = CreateHudLabel(body, "Cost", HudTopLeft(MARGIN, 76.0f, width, 30.0f),
                                            BattleHudLook::NUMBER_FONT_SIZE);
    // The minus sign is only text in front of the constant: a cost of 50 would read "-50".
    cost.SetText(std::string("-") + std::to_string(UI::PortManager::PortTravelCost));
    cost.Tint = BattleHudLook::GOLD_COLOR;
    CreateHudKeyLabel(body, "CostUnit", "Result_Gold", MARGIN + 60.0f, 78.0f, width - 60.0f,
                      BattleHudLook::BODY_FONT_SIZE);

    // Two references because the buttons have different targets: the manager for confirm and the
    // window for cancel.
    const engine::Ref<UI::PortManager> ref(&port);
    const engine::Ref<engine::ui::UIWindow> windowRef(&window);
    PopupButton(body, "Confirm", "WorldMap_Port_Confirm", MARGIN, [ref] {
        if (ref) {
            ref->Confirm();
        }
    });
    // Placed from the right edge: 420 - 14 - 150 = 256, which mirrors the confirm button at 14.
    PopupButton(body, "Cancel", "WorldMap_Port_Cancel", POPUP_SIZE.x - MARGIN - BUTTON_SIZE.x, [windowRef] {
        if (windowRef) {
            windowRef->Hide();
        }
    });
    return port;
}

} // namespace Vesk
