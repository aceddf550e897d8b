/*
 * Builds four shop windows from shared parts: ScreenBody makes the framed window, BuildShelf fills
 * it with cards, reroll and close button, and BuildNodeScreen joins both with a window, a
 * navigation group and a screen component. The tavern, blacksmith and black market builders then
 * add their own buttons and link the bottom row, while the treasure window is a bare shelf. Clicks
 * go through captured references to the shelf or panel concerned. BuildShopScreens runs the four
 * builders first and raises the recruit and equipment screens afterwards, an order the stacking
 * depends on.
 */
#include "game/Scenes/WorldMapSceneShops.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/Map/GameEventManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/RunCards.hpp"
#include "game/Scenes/WorldMapSceneEquipment.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/BlackMarketPanel.hpp"
#include "game/UI/Run/BlackSmithPanel.hpp"
#include "game/UI/Run/Equipment/EnhancingEquipment.hpp"
#include "game/UI/Run/RecruitPanel.hpp"
#include "game/UI/Run/ShopPanel.hpp"
#include "game/UI/Run/TavernPanel.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Vesk {
namespace {

constexpr engine::Vector2 WINDOW_SIZE{900.0f, 580.0f};
constexpr engine::Vector2 CARD_SIZE{250.0f, 380.0f};
constexpr engine::Vector2 BUTTON_SIZE{170.0f, 48.0f};
constexpr float MARGIN = 24.0f;
constexpr float CARD_TOP = 104.0f;
// Comes to 580 - 48 - 20 = 512. The cards end at 104 + 380 = 484, so the row clears them by 28.
constexpr float BUTTON_ROW = WINDOW_SIZE.y - BUTTON_SIZE.y - 20.0f;
constexpr float CAPTION_HEIGHT = 22.0f;
const engine::Color LP_COLOR{0.55f, 0.90f, 0.55f, 1.0f};

// A bordered button with a caption key; the button sits on the returned frame.
engine::GameObject& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& key, float x,
                               float captionWidth = BUTTON_SIZE.x - 12.0f, float width = BUTTON_SIZE.x)
{
    // The caption width is separate from the button width, so a button that also shows numbers can
    // keep its caption short: the feast button gives it 104 of 250.
    engine::GameObject& body =
        CreateHudPanel(parent, name, HudTopLeft(x, BUTTON_ROW, width, BUTTON_SIZE.y), HudNeutralBorder());
    CreateHudKeyLabel(body, "Caption", key, 6.0f, (BUTTON_SIZE.y - CAPTION_HEIGHT) / 2.0f - 2.0f, captionWidth,
                      BattleHudLook::BODY_FONT_SIZE);
    // CreateHudPanel hands back the inner body; the border and the button belong to its parent, so
    // later lookups of the button need the frame.
    engine::GameObject& frame = *body.GetParent();
    frame.AddComponent<engine::ui::Button>();
    ShowSelectionOnBorder(frame);
    return frame;
}

// A number on its own label inside a button, right-aligned.
engine::ui::Text& ButtonNumber(engine::GameObject& button, const std::string& name, float x, float width,
                               const engine::Color& tint)
{
    // Expects a frame from MakeButton, whose first child is the body. A child placed ahead of the
    // body would receive the number instead.
    engine::GameObject& body = *button.Children().front();
    engine::ui::Text& number = CreateHudLabel(body, name, HudTopLeft(x, (BUTTON_SIZE.y - 30.0f) / 2.0f - 2.0f, width, 28.0f),
                                              BattleHudLook::NUMBER_FONT_SIZE);
    number.Horizontal = engine::text::HorizontalAlignment::Right;
    number.Tint = tint;
    return number;
}

} // namespace

// Binds a node screen's button to open the recruit screen over it; the node has rolled its offers.
void BindRecruitButton(engine::GameObject& button, UI::RecruitPanel& recruit)
{
    const engine::Ref<UI::RecruitPanel> ref(&recruit);
    UI::ButtonClickAction::Bind(button, [ref] {
        if (!ref) {
            return;
        }
        // The panel's own active flag picks the branch: an active panel gets Show(false), an
        // inactive one has its object switched on.
        if (ref->GetGameObject().ActiveSelf()) {
            ref->Show(false);
        } else {
            ref->GetGameObject().SetActive(true);
        }
    });
}

// A hidden, centred window with a title and a hint line; content goes on the returned body.
engine::GameObject& ScreenBody(engine::GameObject& canvas, const std::string& name, const std::string& titleKey,
                               const std::string& hintKey)
{
    // The frame is still active when its body is returned; BuildNodeScreen and BuildTreasureShelf
    // switch it off once the shelf is in place.
    engine::GameObject& body = CreateHudPanel(
        canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, WINDOW_SIZE, {}}, HudNeutralBorder());
    const float width = WINDOW_SIZE.x - 2.0f * MARGIN;
    CreateHudKeyLabel(body, "Title", titleKey, MARGIN, 10.0f, width, BattleHudLook::NUMBER_FONT_SIZE);
    CreateHudKeyLabel(body, "Hint", hintKey, MARGIN, 42.0f, width, BattleHudLook::BODY_FONT_SIZE);
    return body;
}

namespace {

// The shelf on the object: three cards, the reroll with its price, the close button and the two headers.
UI::ShopPanel& BuildShelf(engine::GameObject& shelfObject, engine::GameObject& body,
                          Common::VeskNavigationComp& group)
{
    auto& shelf = shelfObject.AddComponent<UI::ShopPanel>();
    // Reuses a canvas group that is already on the object, so the shelf and the object never work
    // with two different ones.
    auto* fade = shelfObject.GetComponent<engine::ui::CanvasGroup>();
    shelf._canvasGroup = fade != nullptr ? fade : &shelfObject.AddComponent<engine::ui::CanvasGroup>();
    shelf.navigationComp = &group;
    const engine::Ref<UI::ShopPanel> ref(&shelf);
    // The space left over is shared by the two gaps: (900 - 48 - 750) / 2 = 51. The cards start at
    // 24, 325 and 626, and the last ends at 876, one margin from the right edge.
    const float gap = (WINDOW_SIZE.x - 2.0f * MARGIN - 3.0f * CARD_SIZE.x) / 2.0f;
    for (int slot = 0; slot < 3; ++slot) {
        UI::ItemShopButton& card =
            BuildRunItemCard(body, std::string("ItemCard") + std::to_string(slot),
                             HudTopLeft(MARGIN + static_cast<float>(slot) * (CARD_SIZE.x + gap), CARD_TOP,
                                        CARD_SIZE.x, CARD_SIZE.y));
        // The slot is captured by value, because the loop variable is gone by the time of a click.
        // It equals the card's index in ItemButtons, so the order of the appends below must stay
        // the order of the slots.
        UI::ButtonClickAction::Bind(card.BuyButton->GetGameObject(), [ref, slot] {
            if (ref) {
                ref->Purchase(slot);
            }
        });
        shelf.ItemButtons.emplace_back(&card);
    }
    engine::GameObject& reroll = MakeButton(body, "ReRoll", "Shelf_ReRoll", MARGIN, 80.0f);
    UI::ButtonClickAction::Bind(reroll, [ref] {
        if (ref) {
            ref->ReRoll();
        }
    });
    shelf.ReRollButton = &reroll;
    // The price takes x 80 to 158 of the 170 wide button and is right-aligned, so a longer number
    // grows towards the caption.
    shelf._rerollCost =
        &ButtonNumber(reroll, "Cost", 80.0f, BUTTON_SIZE.x - 92.0f, BattleHudLook::GOLD_COLOR);
    engine::GameObject& close = MakeButton(body, "Close", "Shelf_Close", WINDOW_SIZE.x - MARGIN - BUTTON_SIZE.x);
    shelf.closeButton = close.GetComponent<engine::ui::Button>();
    const float width = WINDOW_SIZE.x - 2.0f * MARGIN;
    // Both headers take the same place, at y 104 - 26 = 78 between the hint and the cards, so they
    // would overprint if shown together.
    shelf._headerItemShop = &CreateHudKeyLabel(body, "HeaderItemShop", "Shelf_Header", MARGIN, CARD_TOP - 26.0f, width,
                                               BattleHudLook::BODY_FONT_SIZE);
    shelf._headerTreasure = &CreateHudKeyLabel(body, "HeaderTreasure", "Shelf_TreasureHeader", MARGIN,
                                               CARD_TOP - 26.0f, width, BattleHudLook::BODY_FONT_SIZE);
    return shelf;
}

// A node screen: its window and navigation group on the frame, the screen component and its shelf.
template <class Screen>
Screen& BuildNodeScreen(engine::GameObject& canvas, const std::string& name, const std::string& titleKey,
                        const std::string& hintKey)
{
    // Screen can be any component with the members _window, navigationComp and ShopPanel; the
    // template sets these three and nothing else on it.
    engine::GameObject& body = ScreenBody(canvas, name, titleKey, hintKey);
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    // "Cancel" is the screen's own, for the top navigation group only.
    window.EscapeAction = engine::ui::EscapeKeyAction::DoNothing;
    auto& group = frame.AddComponent<Common::VeskNavigationComp>();
    auto& screen = frame.AddComponent<Screen>();
    screen._window = &window;
    screen.navigationComp = &group;
    engine::GameObject& shelfObject = engine::GameObject::Create("Shelf", &body);
    // Stretched over the whole body, so positions worked out from WINDOW_SIZE mean the same on the
    // shelf as on the body.
    PlaceHud(shelfObject, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}});
    // The shelf object serves as both component owner and parent of the content. The screen and
    // its shelf share one navigation group, the one on the frame.
    screen.ShopPanel = &BuildShelf(shelfObject, shelfObject, group);
    frame.SetActive(false);
    return screen;
}

// The frame must already carry a button, as those from MakeButton do; the result is dereferenced
// without a test.
engine::ui::Button& ButtonOf(engine::GameObject& frame)
{
    return *frame.GetComponent<engine::ui::Button>();
}

// The bottom row, left to right, linked for keyboard and gamepad: left and right walk the
// row, up goes to the card above. Left to the position search, the close button's left
// would land on the nearest card's buy button and the rest of the row could not be reached.
void LinkButtonRow(const UI::ShopPanel& shelf, const std::vector<engine::ui::Button*>& row)
{
    // At least one card is needed: with none, cards - 1 would wrap around, as the count is
    // unsigned. BuildShelf adds three.
    const std::size_t cards = shelf.ItemButtons.size();
    for (std::size_t i = 0; i < row.size(); ++i) {
        engine::ui::Button& button = *row[i];
        button.Navigation = engine::ui::NavigationMode::Explicit;
        // The row does not wrap: the first button has no left neighbour and the last has no right
        // one.
        button.SelectOnLeft.Reset(i > 0 ? row[i - 1] : nullptr);
        button.SelectOnRight.Reset(i + 1 < row.size() ? row[i + 1] : nullptr);
        // Spreads the row over the cards, rounding to the nearest. With three cards, four buttons
        // lead up to cards 0, 1, 1 and 2, and three buttons to 0, 1 and 2. A row of one takes card
        // 0, which avoids a division by zero.
        const std::size_t card =
            row.size() > 1 ? (i * (cards - 1) + (row.size() - 1) / 2) / (row.size() - 1) : 0;
        button.SelectOnUp.Reset(shelf.ItemButtons[card]->BuyButton.Get());
    }
}

} // namespace

UI::TavernPanel& BuildTavernPanel(engine::GameObject& canvas, UI::RecruitPanel& recruit)
{
    auto& tavern = BuildNodeScreen<UI::TavernPanel>(canvas, "TavernPanel", "WorldMap_Node_Tavern", "Tavern_Hint");
    // The extra buttons go on the window's body, next to the shelf object and not under it, so the
    // shelf's canvas group does not cover them.
    engine::GameObject& body = *tavern.GetGameObject().Children().front();
    const engine::Ref<UI::TavernPanel> ref(&tavern);
    // Wide enough for the longest caption beside its price and gain.
    constexpr float FEAST_X = MARGIN + BUTTON_SIZE.x + 20.0f;
    constexpr float FEAST_WIDTH = 250.0f;
    // The button runs from x 24 + 170 + 20 = 214 to 464. Inside it the caption ends at 110, the
    // price takes 112 to 182 and the gain 186 to 230, so a wider caption would run into the price.
    engine::GameObject& feast = MakeButton(body, "Feast", "Tavern_Feast", FEAST_X, 104.0f, FEAST_WIDTH);
    UI::ButtonClickAction::Bind(feast, [ref] {
        if (ref) {
            ref->Feast();
        }
    });
    tavern.FeastCost = &ButtonNumber(feast, "FeastCost", 112.0f, 70.0f, BattleHudLook::GOLD_COLOR);
    tavern.LpGain = &ButtonNumber(feast, "LpGain", 186.0f, 44.0f, LP_COLOR);
    // Starts at 214 + 250 + 20 = 484 and ends at 654, short of the close button at 706.
    engine::GameObject& recruitButton =
        MakeButton(body, "Recruit", "Tavern_Recruit", FEAST_X + FEAST_WIDTH + 20.0f);
    BindRecruitButton(recruitButton, recruit);
    const UI::ShopPanel& shelf = *tavern.ShopPanel;
    // The list must follow the buttons' positions from left to right, since the links come from
    // the list order and not from the layout.
    LinkButtonRow(shelf, {&ButtonOf(*shelf.ReRollButton), &ButtonOf(feast), &ButtonOf(recruitButton),
                          shelf.closeButton.Get()});
    return tavern;
}

UI::BlackSmithPanel& BuildBlackSmithPanel(engine::GameObject& canvas, UI::EnhancingEquipment& upgrade)
{
    auto& smith = BuildNodeScreen<UI::BlackSmithPanel>(canvas, "BlackSmithPanel", "WorldMap_Node_Blacksmith",
                                                       "BlackSmith_Hint");
    engine::GameObject& body = *smith.GetGameObject().Children().front();
    const engine::Ref<UI::EnhancingEquipment> ref(&upgrade);
    // Centred at x 365 to 535, between the reroll button, which ends at 194, and the close button,
    // which starts at 706.
    engine::GameObject& upgradeButton =
        MakeButton(body, "Upgrade", "EquipmentScreen_Open_Upgrade", WINDOW_SIZE.x / 2.0f - BUTTON_SIZE.x / 2.0f);
    UI::ButtonClickAction::Bind(upgradeButton, [ref] {
        if (ref) {
            ref->OpenEquipmentEnhancingPanel();
        }
    });
    const UI::ShopPanel& shelf = *smith.ShopPanel;
    LinkButtonRow(shelf, {&ButtonOf(*shelf.ReRollButton), &ButtonOf(upgradeButton), shelf.closeButton.Get()});
    return smith;
}

UI::BlackMarketPanel& BuildBlackMarketPanel(engine::GameObject& canvas, UI::RecruitPanel& recruit)
{
    auto& market = BuildNodeScreen<UI::BlackMarketPanel>(canvas, "BlackMarketPanel", "WorldMap_Node_BlackMarket",
                                                         "BlackMarket_Hint");
    engine::GameObject& body = *market.GetGameObject().Children().front();
    engine::GameObject& recruitButton =
        MakeButton(body, "Recruit", "Tavern_Recruit", WINDOW_SIZE.x / 2.0f - BUTTON_SIZE.x / 2.0f);
    // The tavern binds its button to this same recruit panel, so both screens open one shared
    // object.
    BindRecruitButton(recruitButton, recruit);
    const UI::ShopPanel& shelf = *market.ShopPanel;
    LinkButtonRow(shelf, {&ButtonOf(*shelf.ReRollButton), &ButtonOf(recruitButton), shelf.closeButton.Get()});
    return market;
}

// Here the shelf component sits on the frame itself, so switching the shelf's object on or off
// moves the whole window with it. There is no screen component or UIWindow, and the button row
// keeps its default navigation.
UI::ShopPanel& BuildTreasureShelf(engine::GameObject& canvas)
{
    engine::GameObject& body = ScreenBody(canvas, "TreasurePanel", "WorldMap_Node_Treasure", "Treasure_Hint");
    engine::GameObject& frame = *body.GetParent();
    auto& group = frame.AddComponent<Common::VeskNavigationComp>();
    UI::ShopPanel& shelf = BuildShelf(frame, body, group);
    frame.SetActive(false);
    return shelf;
}

void BuildShopScreens(engine::GameObject& canvas, Core::GameEventManager& screens, UI::RecruitPanel& recruit,
                      const EquipmentScreens& equipment)
{
    // The screens are created before the two raises below; a screen added to the canvas later
    // could end up above the recruit or equipment screen.
    screens.TavernPanel = &BuildTavernPanel(canvas, recruit);
    screens.BlackSmithPanel = &BuildBlackSmithPanel(canvas, equipment.Upgrade);
    screens.BlackMarketPanel = &BuildBlackMarketPanel(canvas, recruit);
    screens.ShopPanel = &BuildTreasureShelf(canvas);
    // Recruiting opens over the tavern and the black market.
    recruit.GetGameObject().SetAsLastSibling();
    // Raised after the recruit panel, so the equipment screens end up on top of it when both share
    // a parent.
    equipment.Root.SetAsLastSibling();
}

} // namespace Vesk
