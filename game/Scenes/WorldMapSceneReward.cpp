/*
 * Assembles the reward window in one pass: a full-canvas holder with the panel component, a framed
 * window inside it, a unit card and an item card in the same spot, and a dismiss button below. The
 * builder hands these objects to the panel as references before it returns, and reads no reward
 * data itself. Control comes back through the dismiss button, whose click calls Hide on the panel.
 */
#include "game/Scenes/WorldMapSceneReward.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/RunCards.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

namespace Vesk {
namespace {

constexpr engine::Vector2 WINDOW_SIZE{400.0f, 560.0f};
constexpr engine::Vector2 CARD_SIZE{300.0f, 420.0f};
// The card ends at 52 + 420 = 472 and the button starts at 560 - 16 - 44 = 500, which leaves 28
// between them; a taller card or button eats into that gap.
constexpr float CARD_TOP = 52.0f;
constexpr engine::Vector2 BUTTON_SIZE{180.0f, 44.0f};
constexpr float MARGIN = 16.0f;
const HudPlacement STRETCH{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}};

// A holder the size of the window's body, so both cards sit in one place.
engine::GameObject& CardHolder(engine::GameObject& body, const std::string& name)
{
    engine::GameObject& holder = engine::GameObject::Create(name, &body);
    PlaceHud(holder, STRETCH);
    return holder;
}

// Centres a card across the window: (400 - 300) / 2 = 50 from the left edge.
HudPlacement CardPlacement()
{
    return HudTopLeft((WINDOW_SIZE.x - CARD_SIZE.x) / 2.0f, CARD_TOP, CARD_SIZE.x, CARD_SIZE.y);
}

} // namespace

UI::PanelReward& BuildRewardPanel(engine::GameObject& canvas)
{
    // The panel stays in the scene while its window hides, so the run keeps its reward screen.
    engine::GameObject& holder = engine::GameObject::Create("PanelReward", &canvas);
    PlaceHud(holder, STRETCH);
    auto& panel = holder.AddComponent<UI::PanelReward>();

    engine::GameObject& body =
        CreateHudPanel(holder, "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, WINDOW_SIZE, {}},
                       Gameplay::FactionColors::Of(Gameplay::UnitType::Blue));
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    window.TransitionSeconds = 0.25f;
    // The dismiss button closes it, so the caller's queue goes on.
    window.EscapeAction = engine::ui::EscapeKeyAction::DoNothing;
    auto& navigation = frame.AddComponent<Common::VeskNavigationComp>();
    panel._window.Reset(&window);

    CreateHudKeyLabel(body, "Title", "Reward_Title", MARGIN, 12.0f, WINDOW_SIZE.x - 2.0f * MARGIN,
                      BattleHudLook::NUMBER_FONT_SIZE + 4.0f);
    engine::GameObject& unitHolder = CardHolder(body, "GainUnit");
    UI::RecruitButton& unit = BuildRunUnitCard(unitHolder, "UnitCard", CardPlacement());
    engine::GameObject& itemHolder = CardHolder(body, "GainItem");
    UI::ItemShopButton& item = BuildRunItemCard(itemHolder, "ItemCard", CardPlacement());
    // A shown reward is already the player's: its cards offer nothing to buy.
    for (engine::ui::Button* buy : {unit.BuyButton.Get(), item.BuyButton.Get()}) {
        // The buy button reference can be empty, so it is tested before its object is switched
        // off.
        if (buy != nullptr) {
            buy->GetGameObject().SetActive(false);
        }
    }
    panel._panelGainUnit.Reset(&unitHolder);
    panel._unitDisplay.Reset(&unit);
    panel._panelGainItem.Reset(&itemHolder);
    panel._itemDisplay.Reset(&item);

    // A click comes after this function has returned, so the action captures this reference and
    // tests it before calling the panel.
    const engine::Ref<UI::PanelReward> ref(&panel);
    engine::GameObject& dismiss =
        KeyButton(body, "Dismiss", "Reward_Dismiss",
                  HudTopLeft((WINDOW_SIZE.x - BUTTON_SIZE.x) / 2.0f, WINDOW_SIZE.y - MARGIN - BUTTON_SIZE.y,
                             BUTTON_SIZE.x, BUTTON_SIZE.y),
                  [ref] {
                      if (ref) {
                          ref->Hide();
                      }
                  });
    panel.DismissButton.Reset(dismiss.GetComponent<engine::ui::Button>());
    // Has to follow the line that fills DismissButton, or the navigation group would start with an
    // empty reference.
    navigation.firstSelectButton = panel.DismissButton;
    return panel;
}

} // namespace Vesk
