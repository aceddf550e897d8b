/*
 * Assembles the run's squad windows from HUD parts and wires them to their components.
 * BuildSquadPanel makes one window and BuildGrid gives it a MakeCard callback, so no card exists
 * at build time: cards are made when the callback runs, and BuildSquadCard places each by its
 * index. On the world map, BuildBlessingPanel links the blessing screen and its squad window to
 * each other, which is why that window is built first. The callbacks stored here outlive the
 * building call, so they hold engine::Ref handles and check them before use.
 */
#include "game/Scenes/WorldMapSceneSquad.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/RunCards.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/Squad/BlessingPanel.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"
#include "game/UI/Run/Squad/SquadPanelList.hpp"

#include <algorithm>
#include <string>

namespace Vesk {
namespace {

constexpr float MARGIN = 16.0f;
constexpr float TITLE_HEIGHT = 40.0f;
constexpr float BUTTON_HEIGHT = 40.0f;
constexpr float CLOSE_WIDTH = 160.0f;
constexpr float PRICE_WIDTH = 64.0f;
constexpr int COLUMNS = UI::SquadPanel::GRID_COLUMNS;
constexpr engine::Vector2 CARD_SIZE{240.0f, 340.0f};
constexpr float CARD_GAP = 16.0f;
// 808 wide: three cards of 240, two gaps and two margins of 16, and 24 spare. The three is written
// out and does not follow COLUMNS, so a change of the column count has to be made here as well.
constexpr engine::Vector2 PANEL_SIZE{3.0f * CARD_SIZE.x + 2.0f * CARD_GAP + 2.0f * MARGIN + 24.0f, 640.0f};
constexpr engine::Vector2 BLESSING_SIZE{2.0f * CARD_SIZE.x + 3.0f * MARGIN + 80.0f, 500.0f};
constexpr engine::Vector2 BOTTOM_LEFT{0.0f, 0.0f};
constexpr engine::Vector2 REMOVE_UNITS_POSITION{186.0f, 16.0f};
constexpr engine::Vector2 REMOVE_UNITS_SIZE{160.0f, 40.0f};

// The run's windows are Blue's; the opponent's piles are Red's.
engine::Color Border(int playerIndex = 0)
{
    return Gameplay::FactionColors::Of(playerIndex == 1 ? Gameplay::UnitType::Red : Gameplay::UnitType::Blue);
}

const char* TitleKey(UI::SquadPanelType type)
{
    // Pile types would fall to the default, but BuildSquadPanel does not ask for their key,
    // because the panel writes that header itself.
    switch (type) {
    case UI::SquadPanelType::Blessing:
        return "SquadPanel_Blessing_Title";
    case UI::SquadPanelType::SaleOrRemove:
        return "SquadPanel_Remove_Title";
    default:
        return "SquadPanel_Title";
    }
}

// A button in the place of the card's buy button, captioned by a key, with a number on the right.
struct PricedButton
{
    engine::ui::Button& Button;
    engine::GameObject& Body;
    engine::ui::Text& Price;
    float Inner;
};

// Copies the buy button's rectangle, so the buy, enhance and remove buttons of a card lie on top
// of each other and are meant to be shown one at a time; the new button therefore starts inactive.
// It gets no click handler here: the caller stores the button on the card.
PricedButton CardButton(UI::RecruitButton& card, const std::string& name, const std::string& key)
{
    const auto& buy = engine::ui::RectTransform::Of(card.BuyButton->GetGameObject());
    const HudPlacement placement{buy.AnchorMin, buy.AnchorMax, buy.Pivot, buy.SizeDelta, buy.AnchoredPosition};
    engine::GameObject& frame =
        KeyButton(*card.BuyButton->GetGameObject().GetParent(), name, key, placement, nullptr);
    engine::GameObject& body = *frame.GetChild(0);
    const float inner = placement.Size.x - 2.0f * BattleHudLook::BORDER_WIDTH;
    // The caption keeps clear of the number.
    engine::ui::RectTransform::Of(*body.FindChild("Caption")).SizeDelta.x = inner - PRICE_WIDTH - 16.0f;
    // The number takes the last 64 units before an edge of 6: in a body 200 wide it runs from 130
    // to 194, and the caption is cut to 120.
    engine::ui::Text& price =
        CreateHudLabel(body, "Price", HudTopLeft(inner - PRICE_WIDTH - 6.0f, 6.0f, PRICE_WIDTH, 26.0f),
                       BattleHudLook::NUMBER_FONT_SIZE);
    price.Horizontal = engine::text::HorizontalAlignment::Right;
    price.Wrap = false;
    frame.SetActive(false);
    return {*frame.GetComponent<engine::ui::Button>(), body, price, inner};
}

// A run unit card with the bless button and its price, and the remove button with its sale
// price or, without one, its remove caption.
UI::RecruitButton& BuildSquadCard(engine::GameObject& parent, int index)
{
    // Cards fill row by row: with three columns, index 4 is column 1 of row 1, so x is 1 * 256 =
    // 256 and y is 1 * 356 = 356.
    const float x = static_cast<float>(index % COLUMNS) * (CARD_SIZE.x + CARD_GAP);
    const float y = static_cast<float>(index / COLUMNS) * (CARD_SIZE.y + CARD_GAP);
    UI::RecruitButton& card =
        BuildRunUnitCard(parent, "SquadCard" + std::to_string(index), HudTopLeft(x, y, CARD_SIZE.x, CARD_SIZE.y));
    const PricedButton enhance = CardButton(card, "EnhanceButton", "SquadPanel_Bless");
    card.EnhanceButton.Reset(&enhance.Button);
    card._enhanceCost.Reset(&enhance.Price);

    const PricedButton remove = CardButton(card, "RemoveButton", "SquadPanel_Sell");
    card.RemoveButton.Reset(&remove.Button);
    card.PriceText.Reset(&remove.Price);
    // The tag is the sell caption alone. The number is its sibling, reached through PriceText, so
    // switching the tag off does not hide the number.
    engine::GameObject& sell = *remove.Body.FindChild("Caption");
    card.PriceTag.Reset(&sell);
    engine::ui::Text& plain = CreateHudKeyLabel(remove.Body, "RemoveText", "SquadPanel_Remove", 6.0f, 7.0f,
                                                remove.Inner - 12.0f, BattleHudLook::BODY_FONT_SIZE);
    plain.Horizontal = engine::text::HorizontalAlignment::Center;
    card.RemoveText.Reset(&plain.GetGameObject());
    return card;
}

// The scrolled grid under the title: its content grows a row at a time as cards are made.
void BuildGrid(UI::SquadPanel& panel, engine::GameObject& body, float top, float bottom)
{
    engine::GameObject& view = engine::GameObject::Create("Grid", &body);
    const float gridWidth = PANEL_SIZE.x - 2.0f * MARGIN;
    PlaceHud(view, HudTopLeft(MARGIN, top, gridWidth, bottom - top));
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    engine::GameObject& viewport = engine::GameObject::Create("Viewport", &view);
    engine::ui::RectTransform::Of(viewport).Stretch();
    // Clips the cards to the view; without it, scrolled rows would draw over the title and the
    // close button.
    viewport.AddComponent<engine::ui::Mask>();
    engine::GameObject& content = engine::GameObject::Create("Content", &viewport);
    const float cardsWidth = COLUMNS * CARD_SIZE.x + (COLUMNS - 1) * CARD_GAP;
    // With three columns the cards take 752 of the grid's 776, so the content starts 12 from the
    // left. Anchors and pivot sit at the top left, so added height goes downwards and the cards
    // already placed stay where they are.
    PlaceHud(content, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {cardsWidth, bottom - top},
                       {(gridWidth - cardsWidth) / 2.0f, 0.0f}});
    scroll.Viewport.Reset(&engine::ui::RectTransform::Of(viewport));
    scroll.Content.Reset(&engine::ui::RectTransform::Of(content));
    panel.scrollRect.Reset(&scroll);

    const engine::Ref<UI::SquadPanel> panelRef(&panel);
    const engine::Ref<engine::GameObject> contentRef(&content);
    const float viewHeight = bottom - top;
    panel.MakeCard = [panelRef, contentRef, viewHeight]() -> UI::RecruitButton* {
        if (!panelRef || !contentRef) {
            return nullptr;
        }
        // The index is the number of cards the panel already holds, so the returned card has to
        // join that list before the next call, or both land in the same cell.
        const int index = static_cast<int>(panelRef->_unitRecruitButtons.size());
        UI::RecruitButton& card = BuildSquadCard(*contentRef, index);
        const float rowBottom = static_cast<float>(index / COLUMNS + 1) * (CARD_SIZE.y + CARD_GAP) - CARD_GAP;
        // The height runs to the end of the card's row without the gap after it, and is at least
        // the view's: with three columns, index 4 gives 2 * 356 - 16 = 696, while a first row of
        // 340 is raised to the view height if that is larger.
        engine::ui::RectTransform::Of(*contentRef).SizeDelta.y = std::max(rowBottom, viewHeight);
        return &card;
    };
}

UI::BlessingPanel& BuildBlessingPanel(engine::GameObject& canvas, UI::SquadPanel& squad)
{
    engine::GameObject& body = CreateHudPanel(canvas, "BlessingPanel", HudCentred(BLESSING_SIZE), Border());
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    auto& navigation = frame.AddComponent<Common::VeskNavigationComp>();
    auto& blessing = frame.AddComponent<UI::BlessingPanel>();
    blessing._window.Reset(&window);
    // Linked both ways: the blessing screen knows the squad window it works for, and that window
    // can reach the screen.
    blessing._squadPanel.Reset(&squad);
    squad.BlessingPanel.Reset(&blessing);
    const float inner = BLESSING_SIZE.x - 2.0f * BattleHudLook::BORDER_WIDTH;
    CreateHudKeyLabel(body, "Title", "BlessingPanel_Title", MARGIN, MARGIN, inner - 2.0f * MARGIN,
                      BattleHudLook::NUMBER_FONT_SIZE);
    const float cardsTop = MARGIN + TITLE_HEIGHT;
    const float arrowWidth = inner - 2.0f * CARD_SIZE.x - 2.0f * MARGIN;
    blessing._currentForm.Reset(&BuildRunUnitCard(body, "CurrentForm",
                                                  HudTopLeft(MARGIN, cardsTop, CARD_SIZE.x, CARD_SIZE.y)));
    blessing._newForm.Reset(&BuildRunUnitCard(
        body, "NewForm", HudTopLeft(inner - MARGIN - CARD_SIZE.x, cardsTop, CARD_SIZE.x, CARD_SIZE.y)));
    // Both cards only display a form, so their buy buttons are switched off. CardButton is not
    // called for them, so they get no enhance or remove button from here either.
    for (const auto& card : {blessing._currentForm, blessing._newForm}) {
        card->BuyButton->GetGameObject().SetActive(false);
    }
    engine::ui::Text& arrow = CreateHudLabel(
        body, "Arrow", HudTopLeft(MARGIN + CARD_SIZE.x, cardsTop + CARD_SIZE.y / 2.0f - 14.0f, arrowWidth, 28.0f),
        BattleHudLook::NUMBER_FONT_SIZE);
    arrow.Horizontal = engine::text::HorizontalAlignment::Center;
    arrow.SetText(">>");

    const engine::Ref<UI::BlessingPanel> ref(&blessing);
    const engine::Ref<engine::ui::UIWindow> windowRef(&window);
    // Counted up from the lower inner edge: 500 - 16 - 40 = 444, less both borders. The cards
    // above end at 56 + 340 = 396.
    const float buttonY = BLESSING_SIZE.y - 2.0f * BattleHudLook::BORDER_WIDTH - MARGIN - BUTTON_HEIGHT;
    engine::GameObject& bless = KeyButton(body, "BlessButton", "BlessingPanel_Bless",
                                          HudTopLeft(MARGIN, buttonY, 200.0f, BUTTON_HEIGHT), [ref] {
                                              if (ref) {
                                                  ref->Bless();
                                              }
                                          });
    navigation.firstSelectButton.Reset(bless.GetComponent<engine::ui::Button>());
    engine::GameObject& blessBody = *bless.GetChild(0);
    // These offsets count from the button's outer width of 200, not from the inner width as in
    // CardButton, so they are larger: the caption is 108 wide and the cost runs from 126 to 190.
    engine::ui::RectTransform::Of(*blessBody.FindChild("Caption")).SizeDelta.x = 200.0f - PRICE_WIDTH - 28.0f;
    engine::ui::Text& cost = CreateHudLabel(blessBody, "Cost",
                                            HudTopLeft(200.0f - PRICE_WIDTH - 10.0f, 6.0f, PRICE_WIDTH, 26.0f),
                                            BattleHudLook::NUMBER_FONT_SIZE);
    cost.Horizontal = engine::text::HorizontalAlignment::Right;
    blessing._blessCost.Reset(&cost);
    KeyButton(body, "CloseButton", "SquadPanel_Close",
              HudTopLeft(inner - MARGIN - CLOSE_WIDTH, buttonY, CLOSE_WIDTH, BUTTON_HEIGHT), [windowRef] {
                  if (windowRef) {
                      windowRef->Hide();
                  }
              });
    return blessing;
}

// The world map's remove-units button beside the map legend's, opening the sale window.
void BuildRemoveUnitsButton(engine::GameObject& canvas, UI::SquadPanel& sale)
{
    const engine::Ref<UI::SquadPanel> ref(&sale);
    KeyButton(canvas, "RemoveUnits_Button", "SquadPanel_RemoveUnits",
              {BOTTOM_LEFT, BOTTOM_LEFT, BOTTOM_LEFT, REMOVE_UNITS_SIZE, REMOVE_UNITS_POSITION}, [ref] {
                  // A click while the sale window is already open does nothing, so it is not
                  // opened a second time.
                  if (ref && !ref->IsOpen()) {
                      ref->OpenSquadPanel();
                  }
              });
}

} // namespace

UI::SquadPanel& BuildSquadPanel(engine::GameObject& canvas, UI::SquadPanelType type)
{
    const std::string suffix = std::to_string(static_cast<int>(type));
    engine::GameObject& body = CreateHudPanel(canvas, "SquadPanel_" + suffix, HudCentred(PANEL_SIZE),
                                              Border(UI::SquadPanelList::PlayerIndex(type)));
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    auto& panel = frame.AddComponent<UI::SquadPanel>();
    panel.SquadPanelType = type;
    panel._window.Reset(&window);
    panel._navigationComp.Reset(&frame.AddComponent<Common::VeskNavigationComp>());
    const float inner = PANEL_SIZE.x - 2.0f * BattleHudLook::BORDER_WIDTH;
    const HudPlacement title = HudTopLeft(MARGIN, MARGIN, inner - 2.0f * MARGIN, 28.0f);
    // A pile's header is left without text and handed over through _headerText; the other types
    // get a fixed localized title and no _headerText.
    if (UI::SquadPanelList::IsPile(type)) {
        // The panel writes the pile's name; the selected locale picks the font with its letters.
        engine::ui::Text& header = CreateHudLabel(body, "TMP_Header", title, BattleHudLook::NUMBER_FONT_SIZE);
        if (const auto* locale = engine::l10n::Localization::For(engine::Engine::Current()).SelectedLocale()) {
            header.Locale = locale->Code;
        }
        panel._headerText.Reset(&header);
    } else {
        CreateHudKeyLabel(body, "Title", TitleKey(type), title.Position.x, MARGIN, title.Size.x,
                          BattleHudLook::NUMBER_FONT_SIZE);
    }
    // Lower end of the grid: 640 - 2 * 16 - 40 = 568, less both borders. The close button starts
    // 16 below it and ends 16 above the inner edge.
    const float bottom = PANEL_SIZE.y - 2.0f * BattleHudLook::BORDER_WIDTH - 2.0f * MARGIN - BUTTON_HEIGHT;
    BuildGrid(panel, body, MARGIN + TITLE_HEIGHT, bottom);
    const engine::Ref<UI::SquadPanel> ref(&panel);
    engine::GameObject& close =
        KeyButton(body, "CloseButton", "SquadPanel_Close",
                  HudTopLeft(inner - MARGIN - CLOSE_WIDTH, bottom + MARGIN, CLOSE_WIDTH, BUTTON_HEIGHT), [ref] {
                      if (ref) {
                          ref->CloseSquadPanel();
                      }
                  });
    panel.closeButton.Reset(close.GetComponent<engine::ui::Button>());
    return panel;
}

UI::SquadPanel& BuildWorldMapSquadPanels(engine::GameObject& canvas)
{
    BuildSquadPanel(canvas, UI::SquadPanelType::Regular);
    // The sale window has to exist before its button, whose callback holds a reference to it.
    BuildRemoveUnitsButton(canvas, BuildSquadPanel(canvas, UI::SquadPanelType::SaleOrRemove));
    UI::SquadPanel& blessing = BuildSquadPanel(canvas, UI::SquadPanelType::Blessing);
    BuildBlessingPanel(canvas, blessing);
    return blessing;
}

} // namespace Vesk
