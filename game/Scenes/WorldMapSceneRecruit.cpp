/*
 * Builds the recruit window with three unit cards, a blessing toggle, a re-roll button with its
 * price and a close button, each bound to a method of the RecruitPanel on the frame. Once all
 * buttons exist, it wires explicit navigation between them and lists them for the navigation
 * component. Last, it hands the panel to the map nodes that roll recruits, so those nodes have to
 * be in the scene before this runs.
 */
#include "game/Scenes/WorldMapSceneRecruit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/RunCards.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/RecruitPanel.hpp"

#include <functional>
#include <string>

namespace Vesk {
namespace {

constexpr engine::Vector2 WINDOW_SIZE{960.0f, 580.0f};
// Clear of the map's top bar and calendar.
constexpr float WINDOW_DROP = 45.0f;
constexpr float MARGIN = 16.0f;
constexpr float TOP_ROW = 52.0f;
constexpr float CONTROL_HEIGHT = 40.0f;
constexpr float CARDS_TOP = 104.0f;
constexpr engine::Vector2 CARD_SIZE{290.0f, 390.0f};
constexpr engine::Vector2 TOGGLE_SIZE{280.0f, CONTROL_HEIGHT};
constexpr engine::Vector2 CLOSE_SIZE{140.0f, CONTROL_HEIGHT};
constexpr engine::Vector2 REROLL_SIZE{240.0f, 48.0f};
constexpr float ICON_SIZE = 24.0f;
const engine::Color BORDER{0.55f, 0.58f, 0.65f, 1.0f};

// A bordered button with a caption key; gives the button.
engine::ui::Button& WindowButton(engine::GameObject& window, const std::string& name, const std::string& key,
                                 const HudPlacement& placement, float captionX, std::function<void()> action)
{
    // The vertical offset centres a text line of 26 in the button. A captionX above 8 means that
    // something shares the row, so the caption is left-aligned; otherwise it is centred. The
    // toggle (44) and re-roll (16) are left-aligned, close (0) is centred.
    engine::GameObject& body = CreateHudPanel(window, name, placement, BORDER);
    CreateHudKeyLabel(body, "Caption", key, captionX, (placement.Size.y - 26.0f) / 2.0f,
                      placement.Size.x - captionX - 8.0f, BattleHudLook::BODY_FONT_SIZE)
        .Horizontal = captionX > 8.0f ? engine::text::HorizontalAlignment::Left
                                      : engine::text::HorizontalAlignment::Center;
    // Binding comes before the lookup in the next line, which dereferences the Button and so needs
    // one on the frame by then.
    UI::ButtonClickAction::Bind(*body.GetParent(), std::move(action));
    return *body.GetParent()->GetComponent<engine::ui::Button>();
}

// Sets all four directions at once, and null means that there is nowhere to go that way. A second
// call on the same button replaces every earlier link.
void Link(engine::ui::Selectable& from, engine::ui::Selectable* up, engine::ui::Selectable* down,
          engine::ui::Selectable* left, engine::ui::Selectable* right)
{
    from.Navigation = engine::ui::NavigationMode::Explicit;
    from.SelectOnUp.Reset(up);
    from.SelectOnDown.Reset(down);
    from.SelectOnLeft.Reset(left);
    from.SelectOnRight.Reset(right);
}

// Decides which nodes receive the panel below. A new node type that offers recruits has to be
// added here to get it.
bool RollsRecruits(Gameplay::WorldMapNodeType type)
{
    return type == Gameplay::WorldMapNodeType::Tavern || type == Gameplay::WorldMapNodeType::Church ||
           type == Gameplay::WorldMapNodeType::BlackMarket;
}

} // namespace

UI::RecruitPanel& BuildRecruitPanel(engine::GameObject& canvas)
{
    engine::GameObject& body = CreateHudPanel(canvas, "RecruitPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, WINDOW_SIZE, {0.0f, -WINDOW_DROP}},
                                              Gameplay::FactionColors::Of(Gameplay::UnitType::Blue));
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    // The time comes from the panel's own constant, so the window and the panel agree on how long
    // the fade lasts.
    window.TransitionSeconds = UI::RecruitPanel::FADE_SECONDS;
    // "Cancel" closes it, and only while it is the top screen.
    window.EscapeAction = engine::ui::EscapeKeyAction::DoNothing;
    auto& navigation = frame.AddComponent<Common::VeskNavigationComp>();
    auto& panel = frame.AddComponent<UI::RecruitPanel>();
    panel._window.Reset(&window);
    panel.navigationComp.Reset(&navigation);
    const engine::Ref<UI::RecruitPanel> ref(&panel);
    // Makes a click handler from a panel method without parameters, with the reference test built
    // in. Close and the buy buttons pass an argument, so they write their own handlers.
    const auto call = [ref](void (UI::RecruitPanel::*action)()) {
        return [ref, action] {
            if (ref) {
                (ref.Get()->*action)();
            }
        };
    };

    // Positions count from inside the border, so right-aligned and centred items use this width
    // and not the full 960.
    const float inner = WINDOW_SIZE.x - 2.0f * BattleHudLook::BORDER_WIDTH;
    CreateHudKeyLabel(body, "Title", "Recruit_Title", MARGIN, 10.0f, inner - 2.0f * MARGIN - CLOSE_SIZE.x,
                      BattleHudLook::NUMBER_FONT_SIZE);

    engine::ui::Button& toggle = WindowButton(body, "BlessingToggle", "Recruit_BlessingView",
                                              HudTopLeft(MARGIN, TOP_ROW, TOGGLE_SIZE.x, TOGGLE_SIZE.y),
                                              ICON_SIZE + 20.0f, call(&UI::RecruitPanel::ToggleBlessingView));
    // Child 0 of the button's frame is its body, where the caption already is. The icon goes there
    // too, from 10 to 34, ahead of the caption at 44.
    engine::GameObject& toggleBody = *toggle.GetGameObject().GetChild(0);
    engine::GameObject& icon = engine::GameObject::Create("BlessingIcon", &toggleBody);
    PlaceHud(icon, HudTopLeft(10.0f, (CONTROL_HEIGHT - ICON_SIZE) / 2.0f - 2.0f, ICON_SIZE, ICON_SIZE));
    auto& iconImage = icon.AddComponent<engine::ui::Image>();
    iconImage.RaycastTarget = false;
    panel._blessingIcon.Reset(&iconImage);
    // Finds the label by the name that WindowButton gives it, so the two have to be changed
    // together.
    panel._blessingTMP.Reset(toggleBody.FindChild("Caption")->GetComponent<engine::ui::Text>());

    engine::ui::Button& close =
        WindowButton(body, "CloseButton", "Recruit_Close",
                     HudTopLeft(inner - MARGIN - CLOSE_SIZE.x, 10.0f, CLOSE_SIZE.x, CLOSE_SIZE.y), 0.0f,
                     [ref] {
                         if (ref) {
                             ref->Hide(false);
                         }
                     });

    // The space left by the cards is split into four equal gaps, one on each side and two between.
    // Without a border that is (960 - 870) / 4 = 22.5, and each unit of border width takes half a
    // unit off. Wider cards soon make it negative and overlap.
    const float gap = (inner - 3.0f * CARD_SIZE.x) / 4.0f;
    for (int slot = 0; slot < 3; ++slot) {
        const float x = gap + static_cast<float>(slot) * (CARD_SIZE.x + gap);
        UI::RecruitButton& card = BuildRunUnitCard(body, "RecruitCard" + std::to_string(slot),
                                                   HudTopLeft(x, CARDS_TOP, CARD_SIZE.x, CARD_SIZE.y));
        // The slot is copied into the handler and matches the card's index in RecruitUnits,
        // because cards are added in the same order. Every card needs its buy button here, unlike
        // in the journal.
        UI::ButtonClickAction::Bind(card.BuyButton->GetGameObject(), [ref, slot] {
            if (ref) {
                ref->Recruit(slot);
            }
        });
        panel.RecruitUnits.emplace_back(&card);
    }

    const float rerollTop = WINDOW_SIZE.y - 2.0f * BattleHudLook::BORDER_WIDTH - MARGIN - REROLL_SIZE.y;
    engine::ui::Button& reroll =
        WindowButton(body, "RerollButton", "Recruit_Reroll",
                     HudTopLeft((inner - REROLL_SIZE.x) / 2.0f, rerollTop, REROLL_SIZE.x, REROLL_SIZE.y), 16.0f,
                     call(&UI::RecruitPanel::ReRoll));
    engine::GameObject& rerollBody = *reroll.GetGameObject().GetChild(0);
    // The price takes 144 to 228 of the 240 wide button, right-aligned. The caption starts at 16,
    // so it has 128 units before it would run into the price.
    engine::ui::Text& price = CreateHudLabel(
        rerollBody, "Price", HudTopLeft(REROLL_SIZE.x - 96.0f, (REROLL_SIZE.y - 30.0f) / 2.0f - 2.0f, 84.0f, 30.0f),
        BattleHudLook::NUMBER_FONT_SIZE);
    price.Horizontal = engine::text::HorizontalAlignment::Right;
    price.Tint = BattleHudLook::GOLD_COLOR;
    panel._rerollCost.Reset(&price);

    panel.blessingToggle.Reset(&toggle);
    panel.closeButton.Reset(&close);
    panel.rerollButton.Reset(&reroll);
    // The fixed links; the panel points those that follow the sold cards.
    engine::ui::Selectable* firstBuy = panel.RecruitUnits.front()->BuyButton.Get();
    // From the top row, down leads to the first card, and left and right move between toggle and
    // close. Re-roll leads up to the first card.
    Link(toggle, nullptr, firstBuy, nullptr, &close);
    Link(close, nullptr, firstBuy, &toggle, nullptr);
    Link(reroll, firstBuy, nullptr, nullptr, nullptr);
    // Assigning replaces the list, and the order is toggle, close, the buy buttons from left to
    // right, then re-roll.
    navigation.buttonInPage = {engine::Ref<engine::ui::Selectable>(&toggle), engine::Ref<engine::ui::Selectable>(&close)};
    for (const auto& card : panel.RecruitUnits) {
        // Every buy button goes up to the toggle and down to re-roll. Left and right start empty,
        // since the neighbours depend on which cards are sold.
        Link(*card->BuyButton, &toggle, &reroll, nullptr, nullptr);
        navigation.buttonInPage.emplace_back(card->BuyButton.Get());
    }
    navigation.buttonInPage.emplace_back(&reroll);
    navigation.firstSelectButton.Reset(firstBuy);

    // Runs once, so a node created after this point does not get the panel from here. Nodes of
    // other types are left untouched.
    for (auto* node : engine::Engine::Current().FindObjectsOfType<Gameplay::NodeBase>(true)) {
        if (RollsRecruits(node->NodeType())) {
            node->RecruitPanel.Reset(&panel);
        }
    }
    return panel;
}

} // namespace Vesk
