/*
 * Tests the item card alone, then the inventory panel that fills a pool of such cards, and last
 * how the panel scrolls its grid after the selection. The fixtures build on each other in that
 * order: the first makes cards and items, the second adds a window, a close button and an event
 * system, the third moves the cards into a scroll view. The panel reads its items from the
 * session's list in the game data, so tests fill that list before they open it. Sales and
 * scrolling take effect over frames, which is why tests step the engine between an action and its
 * check.
 */
#include "tests/game/UI/Cards/CardFixture.hpp"
#include "tests/game/UI/support/GridScrollView.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"

namespace test {
namespace {

using Vesk::Core::Consumable;
using Vesk::Core::Equipment;
using Vesk::Core::Item;
using Vesk::UI::ItemPanel;
using Vesk::UI::ItemShopButton;

class ItemShopButtonTest : public CardFixture
{
protected:
    ItemShopButton& MakeCard(engine::GameObject* parent = nullptr)
    {
        engine::GameObject& root = engine::GameObject::Create("ItemCard", parent);
        auto& card = root.AddComponent<ItemShopButton>();
        card._contentCanvasGroup.Reset(&root.AddComponent<engine::ui::CanvasGroup>());
        // The loop runs over the addresses of the card's references, so each field is filled in
        // place with a label object of its own.
        for (auto* label : {&card._name, &card._type, &card._desc, &card._cost, &card._treasurePick,
                            &card._upgradeCost, &card._PurgeCost, &card._saleCost}) {
            label->Reset(&MakeLabel("Label", &root));
        }
        // These parts start out shown, so a check that one is hidden proves that the card switched
        // it off.
        for (auto* object : {&card.UnOwnedStatus, &card._upgradeFramed, &card._costIconGold, &card._costIconBoon,
                             &card._costIconLp, &card._upgradeCostIconGold, &card._PurgeCostIconBoon}) {
            object->Reset(&engine::GameObject::Create("Part", &root));
        }
        card._image.Reset(&engine::GameObject::Create("Icon", &root).AddComponent<engine::ui::Image>());
        card.SaleButton.Reset(&engine::GameObject::Create("Sale", &root).AddComponent<engine::ui::Button>());
        card.BuyButton.Reset(&engine::GameObject::Create("Buy", &root).AddComponent<engine::ui::Button>());
        return card;
    }

    static std::shared_ptr<Equipment> Sword(bool upgraded, Vesk::Core::Curse curse)
    {
        auto sword = std::make_shared<Equipment>();
        sword->ID = 7;
        sword->Name = "Equipment_Name_7";
        sword->Description = "Equipment_Desc_7";
        sword->UpgradedDescription = "Equipment_UpgradedDesc_7";
        sword->CursedDescription = "Equipment_CursedDesc_7";
        sword->Icon = "Gameplay/Items/Sword";
        sword->Upgraded = upgraded;
        sword->Curse = curse;
        sword->cost = 75;
        return sword;
    }

    static std::shared_ptr<Consumable> Potion(int cost)
    {
        // No icon is set, which the setup test uses to see that a reused card clears the sword's
        // sprite.
        auto potion = std::make_shared<Consumable>();
        potion->ID = 3;
        potion->Name = "Consumable_Name_3";
        potion->Description = "Consumable_Desc_3";
        potion->cost = cost;
        return potion;
    }

    engine::ui::PointerEventData pointer;
};

TEST_F(ItemShopButtonTest, SetupShowsTheKindUpgradeAndCurseOfAnItem)
{
    using Vesk::Core::Curse;
    struct Case
    {
        const char* name;
        std::shared_ptr<Item> item;
        const char* shownName;
        const char* type;
        const char* desc;
        bool upgradedFrame;
    };
    const Case cases[] = {
        {"plain", Sword(false, Curse::None), "Equipment_Name_7", "Equipment", "Equipment_Desc_7", false},
        {"upgraded cursed", Sword(true, Curse::Rusted), "Equipment_Name_7+", "Equipment",
         "Equipment_UpgradedDesc_7\n<color=red><i>\"Equipment_CursedDesc_7\"</i></color>", true},
        {"cursed", Sword(false, Curse::Heavy), "Equipment_Name_7", "Equipment",
         "Equipment_Desc_7\n<color=red><i>\"Equipment_CursedDesc_7\"</i></color>", false},
        // After an upgraded equipment, the reused card must drop its frame.
        {"consumable", Potion(40), "Consumable_Name_3", "Consumable", "Consumable_Desc_3", false},
    };
    ItemShopButton& card = MakeCard();
    for (const Case& test : cases) {
        // Each case starts from an upgraded sword, so the card always has a frame and a "+" to
        // drop when the next item has neither.
        card.Setup(Sword(true, Curse::None), false);
        card.Setup(test.item, false);
        EXPECT_EQ(card._name->GetText(), test.shownName) << test.name;
        EXPECT_EQ(card._type->GetText(), test.type) << test.name;
        EXPECT_EQ(card._desc->GetText(), test.desc) << test.name;
        EXPECT_EQ(card._upgradeFramed->ActiveSelf(), test.upgradedFrame) << test.name;
    }
    // The last case was the potion, so the sprite left by the sword before it must be gone.
    EXPECT_EQ(card._image->Sprite, "");
    card.Setup(Sword(false, Curse::None), false);
    EXPECT_EQ(card._image->Sprite, "Gameplay/Items/Sword");

    // Hidden first, so that the next Setup has to show it. The true argument asks for the
    // ownership mark.
    card.UnOwnedStatus->SetActive(false);
    card.Setup(Sword(false, Curse::None), true);
    EXPECT_TRUE(card.UnOwnedStatus->ActiveSelf()) << "equipment 7 is not obtained";
}

TEST_F(ItemShopButtonTest, PricesShowTheirIconsAndAFreePickShowsNoCurrency)
{
    struct Case
    {
        int price;
        bool useCoin;
        bool treasure, gold, lp, costEnabled;
    };
    // A price of 0 swaps the currency icons for the treasure label. Otherwise the flag chooses
    // between gold and LP. The cost text is written in all three cases, and for the free pick only
    // the label component is disabled, so it still reads "0".
    const Case cases[] = {
        {0, true, true, false, false, false},
        {120, true, false, true, false, true},
        {3, false, false, false, true, true},
    };
    ItemShopButton& card = MakeCard();
    for (const Case& test : cases) {
        card.SetupPrice(test.price, test.useCoin);
        EXPECT_EQ(card._treasurePick->GetGameObject().ActiveSelf(), test.treasure) << test.price;
        EXPECT_EQ(card._costIconGold->ActiveSelf(), test.gold) << test.price;
        EXPECT_EQ(card._costIconLp->ActiveSelf(), test.lp) << test.price;
        EXPECT_EQ(card._cost->IsEnabled(), test.costEnabled) << test.price;
        EXPECT_EQ(card._cost->GetText(), std::to_string(test.price));
    }
}

TEST_F(ItemShopButtonTest, CodexClicksReportObtainedItemsOnly)
{
    ItemShopButton& card = MakeCard();
    int clicks = 0;
    auto subscription = card.OnCodexClick.Subscribe([&](const std::shared_ptr<Item>&) { ++clicks; });
    card.Setup(Potion(40), false);
    card.EnableCodexMode();
    EXPECT_FALSE(card.SaleButton->GetGameObject().ActiveSelf());
    card.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 0);
    // The card is not set up again after the unlock, so the next click counts only if ownership is
    // looked up at the click and not remembered from Setup.
    game->UnlockConsumable(3);
    card.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 1);
    // An equipment with the same id is looked up among the equipment.
    card.Setup(Sword(false, Vesk::Core::Curse::None), false);
    card.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 1);
}

class ItemPanelTest : public ItemShopButtonTest
{
protected:
    void SetUp() override
    {
        ItemShopButtonTest::SetUp();
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        engine::GameObject& window = engine::GameObject::Create("Inventory");
        panel = &window.AddComponent<ItemPanel>();
        panel->_window.Reset(&window.AddComponent<engine::ui::UIWindow>());
        close = &engine::GameObject::Create("CloseButton", &window).AddComponent<engine::ui::Button>();
        for (int index = 0; index < 2; ++index) {
            panel->_itemButtons.emplace_back(&MakeCard(&window));
        }
        // The panel calls this when it has more items than cards. The lambda outlives SetUp, which
        // works because window is a reference to a scene object and not a local object.
        panel->MakeCard = [this, &window] { return &MakeCard(&window); };
        Step();
    }

    // Returns the live list, so changes made through it are what the panel sees on its next
    // opening.
    std::vector<std::shared_ptr<Item>>& Bag() { return game->CurrentSession.Items; }

    ItemPanel* panel = nullptr;
    engine::ui::Button* close = nullptr;
};

TEST_F(ItemPanelTest, SalvageModeGrowsThePoolPricesHalfAndWiresTheGrid)
{
    for (int index = 0; index < 7; ++index) {
        Bag().push_back(Potion(75 + index));
    }
    panel->OpenInventoryPanel(true);
    // Seven items against the two cards of the fixture: the panel has to ask for five more.
    ASSERT_EQ(panel->_itemButtons.size(), 7U);
    // Half the cost, rounded down: 75 gives 37, and the seventh potion at 81 gives 40.
    EXPECT_EQ(panel->_itemButtons[0]->SalePrice(), 37);
    EXPECT_EQ(panel->_itemButtons[6]->SalePrice(), 40);
    EXPECT_TRUE(panel->IsOpen());

    auto sale = [&](int index) -> engine::ui::Selectable* { return panel->_itemButtons[index]->SaleButton.Get(); };
    // The links follow rows of three. Index 3 opens the second row, so up is 0 and down is 6,
    // while left goes back to 2 at the end of the row above. Below index 5 would be 8, past the
    // seven items, so that link is empty.
    engine::ui::Selectable& fourth = *sale(3);
    EXPECT_EQ(fourth.SelectOnUp.Get(), sale(0));
    EXPECT_EQ(fourth.SelectOnDown.Get(), sale(6));
    EXPECT_EQ(fourth.SelectOnLeft.Get(), sale(2));
    EXPECT_EQ(fourth.SelectOnRight.Get(), sale(4));
    EXPECT_EQ(sale(0)->SelectOnLeft.Get(), nullptr);
    EXPECT_EQ(sale(6)->SelectOnRight.Get(), nullptr);
    EXPECT_EQ(sale(5)->SelectOnDown.Get(), nullptr);
    // The close button takes no part in navigation while items are being sold, and the focus
    // starts on the first sale button.
    EXPECT_EQ(close->Navigation, engine::ui::NavigationMode::None);
    EXPECT_TRUE(sale(0)->IsSelected());
}

TEST_F(ItemPanelTest, ViewModeHidesSaleButtonsAndSpareCardsAndSelectsClose)
{
    Bag() = {Potion(10)};
    panel->OpenInventoryPanel(false);
    EXPECT_TRUE(panel->_itemButtons[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->_itemButtons[0]->SaleButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->_itemButtons[1]->GetGameObject().ActiveSelf());
    // The fixture never assigns closeButton, so the panel has to find it in the window itself.
    EXPECT_EQ(panel->closeButton.Get(), close);
    EXPECT_TRUE(close->IsSelected());

    // Without a way to make cards the panel fills the two it has and logs a warning about the
    // third item.
    panel->MakeCard = nullptr;
    Bag() = {Potion(10), Potion(11), Potion(12)};
    panel->OpenInventoryPanel(false);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "[ItemPanel] 3 items but only 2 cards; the rest are not shown"));
}

TEST_F(ItemPanelTest, ASaleRemovesTheVeryEntryItShowsAndReopensTheWindow)
{
    game->HaveSession = true;
    game->CurrentSession.Gold.SetValue(5);
    // Two equal potions: selling the second must leave the first.
    const auto first = Potion(80);
    // Same id and same cost as the first, so only the pointer tells them apart. A removal by value
    // could take the wrong one.
    const auto second = Potion(80);
    Bag() = {first, second};
    panel->OpenInventoryPanel(true);
    ItemShopButton& card = *panel->_itemButtons[1];
    card.Sale();
    // Checked before any frame has run: the gold and the bag change at once, and only the fade
    // takes time. Half of 80 on top of 5 gives 45.
    EXPECT_EQ(game->CurrentSession.Gold.Value(), 45);
    ASSERT_EQ(Bag().size(), 1U);
    EXPECT_EQ(Bag()[0], first);
    EXPECT_FALSE(panel->_itemButtons[0]->SaleButton->Interactable()) << "no second sale while the first runs";
    EXPECT_FALSE(panel->_canvasGroup->Interactable);

    // The division is cut to whole frames, so the extra two carry the step past the end of the
    // fade.
    Step(static_cast<int>(ItemShopButton::SaleFadeDuration / FRAME) + 2);
    EXPECT_TRUE(panel->_canvasGroup->Interactable);
    EXPECT_TRUE(panel->_itemButtons[0]->SaleButton->Interactable());
    EXPECT_FALSE(panel->_itemButtons[1]->GetGameObject().ActiveSelf());
    // This is the card that was sold and faded. It goes back to the pool for later items, so its
    // alpha must be restored even though it is hidden now.
    EXPECT_FLOAT_EQ(card._contentCanvasGroup->Alpha, 1.0f) << "the rebuilt grid shows its cards again";
}

// The shared grid: card k's centre is 950 - 180 k above the content's bottom, in a range of 600.
class ItemPanelScrollTest : public ItemPanelTest
{
protected:
    void SetUp() override
    {
        ItemPanelTest::SetUp();
        scroll = &MakeScrollView("Grid");
        // The two cards from the base fixture are not in the grid. Clearing them lets the
        // numbering of the grid cards start at 0.
        panel->_itemButtons.clear();
        // The pool's current size serves as the new card's index, which works only if the panel
        // adds a card to the pool before it asks for the next.
        panel->MakeCard = [this] { return &MakeGridCard(*scroll, static_cast<int>(panel->_itemButtons.size())); };
        for (int index = 0; index < 6; ++index) {
            Bag().push_back(Potion(10));
        }
        panel->OpenInventoryPanel(true);
    }

    engine::ui::ScrollRect& MakeScrollView(const std::string& name)
    {
        return test::GridScrollView::Make(panel->GetGameObject(), name);
    }

    ItemShopButton& MakeGridCard(engine::ui::ScrollRect& view, int index)
    {
        ItemShopButton& card = MakeCard(&view.Content->GetGameObject());
        test::GridScrollView::PlaceCard(card.GetGameObject(), index);
        return card;
    }

    void SelectSale(int index)
    {
        engine::ui::EventSystem::Current()->SetSelected(&panel->_itemButtons[index]->SaleButton->GetGameObject());
        // The panel reacts to a new selection during a frame, so the position is settled only
        // after this step.
        Step();
    }
    float Position() const { return scroll->NormalizedPosition().y; }

    engine::ui::ScrollRect* scroll = nullptr;
};

TEST_F(ItemPanelScrollTest, ASelectionOutsideTheMarginScrollsItJustIntoViewClamped)
{
    struct Case
    {
        const char* name;
        float from;
        int card;
        float expected;
    };
    // At position 1 the view's bottom lies 600 above the content's, at 0 level with it. Card 2's
    // centre is at 590 and needs 140 below it, so the bottom moves to 450, which is 0.75. Card 1
    // at 770 reaches down to 630 and needs no scroll. Card 5 at 50 would need -90 and stops at 0.
    // Card 3 going up ends at 150, or 0.25; card 0 lies 540 higher, would need 690 and stops at
    // 600.
    const Case cases[] = {
        {"in view with its margin", 1.0f, 1, 1.0f},
        {"below: its bottom 90 above the viewport's", 1.0f, 2, 0.75f},
        {"below past the end", 1.0f, 5, 0.0f},
        {"above: its top 90 below the viewport's", 0.0f, 3, 0.25f},
        {"above past the start", 0.0f, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is parked on the close button first, because an unchanged selection does
        // not scroll. The starting position is set only after that step, so nothing moves it
        // before the card is selected.
        engine::ui::EventSystem::Current()->SetSelected(&close->GetGameObject());
        Step();
        scroll->SetNormalizedPosition({0.0f, c.from});
        SelectSale(c.card);
        EXPECT_NEAR(Position(), c.expected, 1e-4f);
        // The panel remembers the card's rectangle, not that of the sale button that was selected
        // inside it.
        EXPECT_EQ(panel->_selectedRectTransform.Get(),
                  &engine::ui::RectTransform::Of(panel->_itemButtons[c.card]->GetGameObject()));
    }
}

TEST_F(ItemPanelScrollTest, TheCloseButtonOrAnUnchangedSelectionLeavesTheViewAlone)
{
    SelectSale(2);
    ASSERT_NEAR(Position(), 0.75f, 1e-4f);
    // The player scrolls back by hand: the same selection does not pull the view again.
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    Step();
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    // The close button sits in the window but outside the grid, so selecting it is a change that
    // must not scroll.
    engine::ui::EventSystem::Current()->SetSelected(&close->GetGameObject());
    Step();
    EXPECT_FLOAT_EQ(Position(), 0.0f);
    // Nothing follows while the window is shut.
    panel->_window->Hide();
    // With the window open this selection would scroll up to 1, as the clamped case above shows,
    // so staying at 0 proves the panel ignored it.
    SelectSale(0);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
}

TEST_F(ItemPanelScrollTest, ASelectionInAnotherScrollViewResolvesTheReferencesAgain)
{
    EXPECT_EQ(panel->scrollRect.Get(), scroll) << "the grid holding the sale buttons";
    engine::ui::ScrollRect& other = MakeScrollView("EquipmentGrid");
    other.SetNormalizedPosition({0.0f, 1.0f});
    // This card belongs to the second grid only and is not in the panel's pool, so the panel has
    // to find the scroll view from the selected object. Index 5 lies past the end of the range,
    // which makes the expected position 0.
    ItemShopButton& card = MakeGridCard(other, 5);
    engine::ui::EventSystem::Current()->SetSelected(&card.SaleButton->GetGameObject());
    Step();
    EXPECT_EQ(panel->scrollRect.Get(), &other);
    EXPECT_EQ(panel->viewportRectTransform.Get(), other.Viewport.Get());
    EXPECT_EQ(panel->contentRectTransform.Get(), other.Content.Get());
    // The new grid is scrolled in the same step that finds it, so the references must be replaced
    // before the position is worked out.
    EXPECT_FLOAT_EQ(other.NormalizedPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Position(), 1.0f) << "the first grid stays where it was";
}

} // namespace
} // namespace test
