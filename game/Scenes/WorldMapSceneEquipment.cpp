/*
 * Builds the upgrade grid, the purge grid and the before-and-after window under one root that
 * fills the canvas. Both grids come from one template, which gives the grid component a MakeCard
 * function instead of cards; each call builds the next card, turns its buy button into the grid's
 * action and lengthens the scrolled content. The before-and-after window is built after the grids
 * and receives references to both. Button callbacks test a Ref before they touch a screen.
 */
#include "game/Scenes/WorldMapSceneEquipment.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/RunCards.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/Equipment/EnhancingEquipment.hpp"
#include "game/UI/Run/Equipment/ModifyEquipmentPanel.hpp"
#include "game/UI/Run/Equipment/PurgeEquipment.hpp"

#include <algorithm>
#include <string>

namespace Vesk {
namespace {

constexpr float MARGIN = 16.0f;
constexpr float BUTTON_HEIGHT = 40.0f;
constexpr float BUTTON_WIDTH = 160.0f;
constexpr engine::Vector2 CARD_SIZE{250.0f, 300.0f};
constexpr float CARD_GAP = 20.0f;
constexpr int GRID_COLUMNS = 3;
constexpr engine::Vector2 GRID_SIZE{900.0f, 600.0f};
constexpr engine::Vector2 MODIFY_SIZE{700.0f, 520.0f};

// The anchors span the whole parent and the size is zero, so the root takes on the canvas's size
// and follows it.
HudPlacement Fill()
{
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}};
}

// A hidden centred window with its navigation group on the frame; content goes on the body.
engine::GameObject& WindowBody(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                               Common::VeskNavigationComp*& group, engine::ui::UIWindow*& window)
{
    engine::GameObject& body = CreateHudPanel(parent, name, HudCentred(size), HudNeutralBorder());
    engine::GameObject& frame = *body.GetParent();
    window = &frame.AddComponent<engine::ui::UIWindow>();
    window->StartHidden = true;
    group = &frame.AddComponent<Common::VeskNavigationComp>();
    return body;
}

// The card's foot button becomes the grid's action: its price label and its currency mark move with it.
void TurnBuyIntoAction(UI::ItemShopButton& card, UI::ModifyType type)
{
    // Taken before BuyButton is reset below, because the later lines still need the button to bind
    // the click.
    engine::ui::Button& action = *card.BuyButton;
    if (type == UI::ModifyType::Upgrade) {
        card.UpgradeButton.Reset(&action);
        // The price label must be passed on before _cost is reset further down, or the action
        // would be left without one. The same holds for the purge branch.
        card._upgradeCost = card._cost;
        card._upgradeCostIconGold = card._costIconGold;
    } else {
        card.PurgeButton.Reset(&action);
        card._PurgeCost = card._cost;
        engine::GameObject& body = *action.GetGameObject().Children().front();
        // The purge price uses the mark named "Bp", looked up inside the button's first child, so
        // this depends on how the run card builds its foot button.
        card._PurgeCostIconBoon.Reset(body.FindChild("Bp"));
    }
    // Once these are cleared the card no longer refers to its buying parts. The button object
    // itself stays and is now reached through UpgradeButton or PurgeButton.
    card.BuyButton.Reset();
    card._cost.Reset();
    card._costIconGold.Reset();
    card._costIconLp.Reset();
    card._treasurePick.Reset();
    const engine::Ref<UI::ItemShopButton> ref(&card);
    // The type is fixed when the card is made, so a card keeps one action for its whole life.
    UI::ButtonClickAction::Bind(action.GetGameObject(), [ref, type] {
        if (ref) {
            type == UI::ModifyType::Upgrade ? ref->Upgrading() : ref->Purging();
        }
    });
}

// Works for a component that has the window, navigation, column, scroll, card list and MakeCard
// members used below, and a Type() that tells upgrade from purge.
template <class Grid>
Grid& BuildGrid(engine::GameObject& root, const std::string& name, const std::string& titleKey,
                const std::string& hintKey)
{
    Common::VeskNavigationComp* group = nullptr;
    engine::ui::UIWindow* window = nullptr;
    engine::GameObject& body = WindowBody(root, name, GRID_SIZE, group, window);
    engine::GameObject& frame = *body.GetParent();
    auto& grid = frame.AddComponent<Grid>();
    grid._window.Reset(window);
    grid._navigationComp.Reset(group);
    grid._gridColumns = GRID_COLUMNS;
    const float width = GRID_SIZE.x - 2.0f * MARGIN;
    CreateHudKeyLabel(body, "Title", titleKey, MARGIN, MARGIN, width, BattleHudLook::NUMBER_FONT_SIZE);
    CreateHudKeyLabel(body, "Hint", hintKey, MARGIN, MARGIN + 30.0f, width, BattleHudLook::BODY_FONT_SIZE);

    const float top = MARGIN + 60.0f;
    // Leaves room for the close button: 600 - 16 - 40 - 8 = 536. With the top at 76, the view is
    // 460 high, one full row of cards and part of the next.
    const float bottom = GRID_SIZE.y - MARGIN - BUTTON_HEIGHT - 8.0f;
    engine::ui::ScrollRect& scroll =
        CreateHudScrollView(body, "Grid", HudTopLeft(MARGIN, top, width, bottom - top), bottom - top);
    grid.scrollRect.Reset(&scroll);
    engine::GameObject& content = scroll.Content->GetGameObject();

    // Centres the three columns in the view: (868 - 750 - 40) / 2 = 39 on either side.
    const float left = (width - GRID_COLUMNS * CARD_SIZE.x - (GRID_COLUMNS - 1) * CARD_GAP) / 2.0f;
    const engine::Ref<Grid> gridRef(&grid);
    const engine::Ref<engine::GameObject> contentRef(&content);
    const float viewHeight = bottom - top;
    // Kept by the grid and called later, so it captures Refs and plain numbers, not the local
    // references. It gives null once the grid or its content is gone, and a caller has to allow
    // for that.
    grid.MakeCard = [gridRef, contentRef, left, viewHeight]() -> UI::ItemShopButton* {
        if (!gridRef || !contentRef) {
            return nullptr;
        }
        // The index is the number of cards already in _itemButtons. A returned card must be in
        // that list before the next call, or two cards would take the same cell and name.
        const int index = static_cast<int>(gridRef->_itemButtons.size());
        // Index 4 is column 1, row 1: x = 39 + 270 = 309 and y = 320.
        const float x = left + static_cast<float>(index % GRID_COLUMNS) * (CARD_SIZE.x + CARD_GAP);
        const float y = static_cast<float>(index / GRID_COLUMNS) * (CARD_SIZE.y + CARD_GAP);
        UI::ItemShopButton& card = BuildRunItemCard(*contentRef, "EquipmentCard" + std::to_string(index),
                                                    HudTopLeft(x, y, CARD_SIZE.x, CARD_SIZE.y));
        TurnBuyIntoAction(card, gridRef->Type());
        // The content grows a row at a time so the scroll reaches every card, and fills the view at least.
        engine::ui::RectTransform::Of(*contentRef).SizeDelta.y = std::max(y + CARD_SIZE.y, viewHeight);
        return &card;
    };
    const engine::Ref<engine::ui::UIWindow> windowRef(window);
    // Close only hides the window; the cards and the grid component stay as they are.
    KeyButton(body, "CloseButton", "EquipmentScreen_Close",
              HudTopLeft(GRID_SIZE.x - MARGIN - BUTTON_WIDTH, GRID_SIZE.y - MARGIN - BUTTON_HEIGHT, BUTTON_WIDTH,
                         BUTTON_HEIGHT),
              [windowRef] {
                  if (windowRef) {
                      windowRef->Hide();
                  }
              });
    return grid;
}

// A card that only shows an item: its foot button and price are not used.
UI::ItemShopButton& ShownCard(engine::GameObject& body, const std::string& name, float x, float y)
{
    UI::ItemShopButton& card = BuildRunItemCard(body, name, HudTopLeft(x, y, CARD_SIZE.x, CARD_SIZE.y));
    // The button is switched off while BuyButton still points to it; the reset has to come after.
    // With the references cleared, the card has no price or buy parts left to fill in.
    card.BuyButton->GetGameObject().SetActive(false);
    card.BuyButton.Reset();
    card._cost.Reset();
    card._costIconGold.Reset();
    card._costIconLp.Reset();
    card._treasurePick.Reset();
    return card;
}

// Lays out two display cards side by side with the price and the two buttons below, then gives the
// panel each part it has to update.
UI::ModifyEquipmentPanel& BuildModifyPanel(engine::GameObject& root)
{
    Common::VeskNavigationComp* group = nullptr;
    engine::ui::UIWindow* window = nullptr;
    engine::GameObject& body = WindowBody(root, "ModifyEquipmentPanel", MODIFY_SIZE, group, window);
    auto& panel = body.GetParent()->AddComponent<UI::ModifyEquipmentPanel>();
    panel._window.Reset(window);
    const float width = MODIFY_SIZE.x - 2.0f * MARGIN;
    CreateHudKeyLabel(body, "Title", "EquipmentScreen_Modify_Title", MARGIN, MARGIN, width,
                      BattleHudLook::NUMBER_FONT_SIZE);

    const float cardY = MARGIN + 64.0f;
    // What is left between the cards after 60 at each side: 700 - 500 - 120 = 80. The second card
    // then starts at 390 and ends at 640, and the arrow is centred in the gap.
    const float gap = MODIFY_SIZE.x - 2.0f * CARD_SIZE.x - 2.0f * 60.0f;
    const float leftX = 60.0f;
    const float rightX = leftX + CARD_SIZE.x + gap;
    CreateHudKeyLabel(body, "Before", "EquipmentScreen_Modify_Before", leftX, cardY - 26.0f, CARD_SIZE.x,
                      BattleHudLook::BODY_FONT_SIZE);
    CreateHudKeyLabel(body, "After", "EquipmentScreen_Modify_After", rightX, cardY - 26.0f, CARD_SIZE.x,
                      BattleHudLook::BODY_FONT_SIZE);
    panel._currentEquipment.Reset(&ShownCard(body, "CurrentEquipment", leftX, cardY));
    panel._modifiedEquipment.Reset(&ShownCard(body, "ModifiedEquipment", rightX, cardY));
    engine::ui::Text& arrow = CreateHudLabel(
        body, "Arrow", HudTopLeft(leftX + CARD_SIZE.x, cardY + CARD_SIZE.y / 2.0f - 14.0f, gap, 28.0f),
        BattleHudLook::NUMBER_FONT_SIZE);
    arrow.SetText(">>");
    arrow.Horizontal = engine::text::HorizontalAlignment::Center;

    // The price row lies at 80 + 300 + 16 = 396, above the buttons at 464. Taller cards would push
    // it down towards them.
    const float priceY = cardY + CARD_SIZE.y + 16.0f;
    CreateHudKeyLabel(body, "PriceCaption", "EquipmentScreen_Modify_Price", leftX, priceY + 2.0f, 120.0f,
                      BattleHudLook::BODY_FONT_SIZE);
    engine::ui::Text& cost =
        CreateHudLabel(body, "Cost", HudTopLeft(leftX + 120.0f, priceY, 80.0f, 28.0f), BattleHudLook::NUMBER_FONT_SIZE);
    cost.Horizontal = engine::text::HorizontalAlignment::Right;
    cost.Tint = BattleHudLook::GOLD_COLOR;
    panel._cost.Reset(&cost);
    // The gold and Bp captions share one position and would overlap if both were visible. The
    // panel holds the game object of each, so that either can be switched on or off by itself.
    panel._costIconGold.Reset(&CreateHudKeyLabel(body, "Gold", "Result_Gold", leftX + 210.0f, priceY + 2.0f, 120.0f,
                                                 BattleHudLook::BODY_FONT_SIZE)
                                   .GetGameObject());
    panel._costIconBoon.Reset(&CreateHudKeyLabel(body, "Bp", "Hud_BP", leftX + 210.0f, priceY + 2.0f, 120.0f,
                                                 BattleHudLook::BODY_FONT_SIZE)
                                   .GetGameObject());

    const engine::Ref<UI::ModifyEquipmentPanel> ref(&panel);
    const float buttonY = MODIFY_SIZE.y - MARGIN - BUTTON_HEIGHT;
    engine::GameObject& proceed =
        KeyButton(body, "ProceedButton", "EquipmentScreen_Modify_Proceed",
                  HudTopLeft(MODIFY_SIZE.x / 2.0f - BUTTON_WIDTH - 10.0f, buttonY, BUTTON_WIDTH, BUTTON_HEIGHT), [ref] {
                      if (ref) {
                          ref->Proceed();
                      }
                  });
    KeyButton(body, "CloseButton", "EquipmentScreen_Modify_Cancel",
              HudTopLeft(MODIFY_SIZE.x / 2.0f + 10.0f, buttonY, BUTTON_WIDTH, BUTTON_HEIGHT), [ref] {
                  if (ref) {
                      ref->Close();
                  }
              });
    auto* proceedButton = proceed.GetComponent<engine::ui::Button>();
    panel._proceedButton.Reset(proceedButton);
    // Navigation starts on Proceed, so the group needs the button component, which exists only
    // after KeyButton has run.
    group->firstSelectButton.Reset(proceedButton);
    return panel;
}

} // namespace

EquipmentScreens BuildEquipmentScreens(engine::GameObject& canvas)
{
    engine::GameObject& root = engine::GameObject::Create("EquipmentScreens", &canvas);
    PlaceHud(root, Fill());
    // Both grids must exist before the panel's references to them can be set. Building the panel
    // last also places it after them among the root's children.
    auto& upgrade = BuildGrid<UI::EnhancingEquipment>(root, "EnhancingEquipment", "EquipmentScreen_Upgrade_Title",
                                                      "EquipmentScreen_Upgrade_Hint");
    auto& purge = BuildGrid<UI::PurgeEquipment>(root, "PurgeEquipment", "EquipmentScreen_Purge_Title",
                                                "EquipmentScreen_Purge_Hint");
    UI::ModifyEquipmentPanel& modify = BuildModifyPanel(root);
    modify.EnhancingEquipment.Reset(&upgrade);
    modify.PurgeEquipment.Reset(&purge);
    return {root, upgrade, purge, modify};
}

} // namespace Vesk
