/*
 * Drives a three-card shop panel through its public calls and checks the run, the save file, the
 * notice, the sound and the gamepad links after each step. RandomItem stocks the shelf for the
 * run's current node and shop kind, Purchase or ReRoll then acts on it, and ClosePanel ends the
 * visit. The shelf is cached between RandomItem calls, so tests that need a new one clear the
 * cache or change the node or shop. Values shows the run in memory and Reloaded what a save kept,
 * so comparing them tells whether an action was saved.
 */
#include "tests/game/UI/Run/RunScreenFixture.hpp"
#include "tests/game/UI/Run/TestShelf.hpp"

#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/ShopPanel.hpp"

#include <array>

namespace test {
namespace {

using Vesk::Core::Curse;
using Vesk::Core::Equipment;
using Vesk::UI::ShopPanel;
using Vesk::UI::ShopType;

// What a click did: the notification shown (empty for none) and the sound ("" for none).
struct Outcome
{
    // Holds the text key of the notification, such as "Notification_NoGold", since that is what
    // the label contains after a refusal.
    std::string Notice;
    std::string Sound;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it must
// stay in the namespace of Outcome.
void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "notice \"" << outcome.Notice << "\", sound \"" << outcome.Sound << "\"";
}

// A shelf of three cards with a close button and a reroll control, on a small content
// where every consumable costs 80 gold and every cursed piece 150 (2 max LP).
class ShopPanelTest : public RunScreenFixture
{
protected:
    void SetUp() override
    {
        RunScreenFixture::SetUp();
        // Replaces the shipped lists that the base SetUp has just applied, so the prices and pool
        // sizes in these tests don't move with the game data. Three of the four pieces are cursed,
        // just enough for a full black market shelf.
        data->AvailableConsumable = {Potion(0, 80), Potion(1, 80), Potion(2, 80), Potion(3, 80)};
        data->AvailableEquipment = {Piece(0, Curse::None, 200), Piece(1, Curse::Rusted, 150),
                                    Piece(2, Curse::Rusted, 150), Piece(3, Curse::GoldSucker, 150)};
        engine::GameObject& noticeObject = engine::GameObject::Create("NotificationManager");
        notice = &noticeObject.AddComponent<Vesk::UI::NotificationManager>();
        // Wired by hand so that Buy can read the notice back from this label.
        notice->_text.Reset(&noticeObject.AddComponent<engine::ui::Text>());

        shelf = &MakeTestShelf("Shelf");
        // A fixed seed makes each test draw the same shelves on every run. The tests that expect
        // two shelves to differ compare ids in slot order and depend on this.
        engine::Random::InitState(11);
        Step();
    }

    // The ids on the shelf, "-" for an empty slot.
    std::vector<int> Shelf() const
    {
        // A bought item keeps its id here, because the shelf marks it sold without dropping it.
        // Just a slot the pool could not fill gives -1; ask IsSlotAvailable whether a card can be
        // bought.
        std::vector<int> ids;
        for (const auto& item : shelf->ItemsOnShelf()) {
            ids.push_back(item ? item->ID : -1);
        }
        return ids;
    }

    Outcome Buy(int slot)
    {
        // Both traces are wiped before the click, so an empty field in the result means this click
        // caused nothing, not that an earlier one left it so.
        notice->_text->SetText("");
        data->LastUISFX.clear();
        shelf->Purchase(slot);
        return {notice->_text->GetText(), data->LastUISFX};
    }

    // The cast drops a partial frame, and the two extra steps make up for it and carry the clock
    // past the deadline.
    void Wait(double seconds) { Step(static_cast<int>(seconds / FRAME) + 2); }

    Vesk::UI::NotificationManager* notice = nullptr;
    ShopPanel* shelf = nullptr;
};

TEST_F(ShopPanelTest, EachCallerGetsItsPricesInItsCurrency)
{
    struct Row
    {
        const char* Caller;
        int Value;
        ShopType Type;
        int Exclude;
        std::vector<int> Prices;
    };
    // The cursed pieces cost 150, which the divider of 75 turns into 2 max LP. The treasure row
    // asks for value 0 yet draws from both lists, and its price is 0 whatever the record costs.
    const std::vector<Row> rows = {
        {"tavern", 0, ShopType::Regular, 0, {80, 80, 80}},
        {"black market", 1, ShopType::BlackMarket, 2, {2, 2, 2}},
        {"treasure", 0, ShopType::Treasure, 0, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        shelf->RandomItem(row.Value, row.Type, row.Exclude);
        EXPECT_EQ(shelf->ItemCosts(), row.Prices) << row.Caller;
        EXPECT_EQ(shelf->IsTresure, row.Type == ShopType::Treasure) << row.Caller;
        EXPECT_EQ(shelf->ReRollButton->ActiveSelf(), row.Type != ShopType::Treasure) << row.Caller;
    }
    EXPECT_EQ(shelf->_rerollCost->GetText(), "150");
}

struct PurchaseRow
{
    const char* Name;
    ShopType Type;
    // Runs after the run is reset to 1000 gold, 15 max LP and 6 LP, and before it is saved, so it
    // describes the state just before the click.
    std::function<void(Vesk::Gameplay::Session&)> State;
    std::string Notice;
    std::string Sound;
    int Gold;
    int MaxLP;
    int CurrentLP;
    std::size_t Items;
};

TEST_F(ShopPanelTest, PurchaseRefusesInOrderAndChangesNothingWhenItDoes)
{
    // Five items fill the bag, whose size the base SetUp sets to 5.
    const auto fullBag = [this](Vesk::Gameplay::Session& run) {
        for (int i = 0; i < 5; ++i) {
            run.Items.push_back(data->AvailableConsumable[3]);
        }
    };
    // Bag space is checked before the price, so a full bag with 0 gold reports the bag. Max LP
    // must stay above zero: a price of 2 is refused at 2 and accepted at 3, which leaves 1. Paying
    // 2 from 15 leaves 13 and lifts current LP from 6 to 13, while gold and free purchases leave
    // it at 6.
    const std::vector<PurchaseRow> rows = {
        {"gold buys", ShopType::Regular, [](auto&) {}, "", "UI/Positive", 920, 15, 6, 1},
        {"full bag before gold", ShopType::Regular,
         [&](auto& run) {
             fullBag(run);
             run.Gold.SetValue(0);
         },
         "Notification_InventoryFull", "UI/Negative", 0, 15, 6, 5},
        {"too little gold", ShopType::Regular, [](auto& run) { run.Gold.SetValue(79); }, "Notification_NoGold",
         "UI/Negative", 79, 15, 6, 0},
        {"max LP buys and refills", ShopType::BlackMarket, [](auto&) {}, "", "UI/Positive", 1000, 13, 13, 1},
        {"a price at max LP", ShopType::BlackMarket, [](auto& run) { run.MaxLP = 2; }, "Notification_NoLP",
         "UI/Negative", 1000, 2, 6, 0},
        {"just above the price", ShopType::BlackMarket, [](auto& run) { run.MaxLP = 3; }, "", "UI/Positive", 1000,
         1, 1, 1},
        {"treasure is free", ShopType::Treasure, [](auto& run) { run.Gold.SetValue(0); }, "", "UI/Positive", 0, 15,
         6, 1},
        {"even a treasure needs room", ShopType::Treasure, fullBag, "Notification_InventoryFull", "UI/Negative",
         1000, 15, 6, 5},
    };
    for (const PurchaseRow& row : rows) {
        Vesk::Gameplay::Session& run = Run();
        run.Gold.SetValue(1000);
        run.MaxLP = 15;
        run.CurrentLP.SetValue(6);
        run.Items.clear();
        row.State(run);
        // Saved before the click so that a refused purchase, which saves nothing itself, still
        // reloads to the same values.
        run.Save("row");
        // Rows share one node, and several share a shop kind. Without this the second row would
        // get the first row's shelf, with slot 1 already sold.
        shelf->ClearCachedShelf();
        shelf->RandomItem(row.Type == ShopType::BlackMarket ? 1 : 0, row.Type, 2);
        shelf->GetGameObject().SetActive(true);
        EXPECT_EQ(Buy(1), (Outcome{row.Notice, row.Sound})) << row.Name;
        EXPECT_EQ(run.Gold.Value(), row.Gold) << row.Name;
        EXPECT_EQ(run.MaxLP, row.MaxLP) << row.Name;
        EXPECT_EQ(run.CurrentLP.Value(), row.CurrentLP) << row.Name;
        EXPECT_EQ(run.Items.size(), row.Items) << row.Name;
        // The rows with a notice are the refused ones, and a refused card must stay for sale.
        EXPECT_EQ(shelf->IsSlotAvailable(1), !row.Notice.empty()) << row.Name;
        const RunValues after = Values();
        RunValues back = Reloaded();
        // A loaded run starts with full LP.
        back.CurrentLP = after.CurrentLP;
        EXPECT_EQ(back, after) << row.Name;
    }
}

TEST_F(ShopPanelTest, ASoldSlotOnlySoundsNegative)
{
    shelf->RandomItem(0, ShopType::Regular, 0);
    ASSERT_EQ(Buy(0), (Outcome{"", "UI/Positive"}));
    // Taken after the first purchase, so the comparison covers just the two refused clicks,
    // neither of which shows a notice.
    const RunValues before = Values();
    EXPECT_EQ(Buy(0), (Outcome{"", "UI/Negative"}));
    EXPECT_EQ(Buy(5), (Outcome{"", "UI/Negative"})) << "a slot past the shelf";
    EXPECT_EQ(Values(), before);
}

TEST_F(ShopPanelTest, ABoughtPieceIsTheRunsOwnCopyAndAConsumableTheSharedRecord)
{
    shelf->RandomItem(1, ShopType::BlackMarket, 2);
    const auto piece = shelf->ItemsOnShelf()[0];
    Buy(0);
    ASSERT_EQ(Run().Items.size(), 1U);
    EXPECT_NE(Run().Items[0], piece);
    EXPECT_EQ(Run().Items[0]->ID, piece->ID);
    // Upgrading changes the piece itself. If the bag held the shelf's pointer, this would upgrade
    // the content record as well.
    std::static_pointer_cast<Equipment>(Run().Items[0])->Upgraded = true;
    EXPECT_FALSE(std::static_pointer_cast<Equipment>(piece)->Upgraded) << "the table's record is untouched";

    shelf->RandomItem(0, ShopType::Regular, 0);
    const auto potion = shelf->ItemsOnShelf()[2];
    Buy(2);
    EXPECT_EQ(Run().Items.back(), potion);
}

TEST_F(ShopPanelTest, TheShelfIsCachedPerNodeAndKind)
{
    shelf->RandomItem(0, ShopType::Regular, 0);
    const std::vector<int> tavern = Shelf();
    Buy(1);
    shelf->RandomItem(0, ShopType::Regular, 0);
    EXPECT_EQ(Shelf(), tavern) << "same node, same shop";
    EXPECT_FALSE(shelf->IsSlotAvailable(1)) << "the sold item stays sold";
    EXPECT_FALSE(shelf->ItemButtons[1]->BuyButton->Interactable());

    shelf->RandomItem(1, ShopType::BlackMarket, 2);
    // Ids carry no C or E here, so the two shelves are told apart by their numbers and order
    // alone.
    EXPECT_NE(Shelf(), tavern) << "another shop on the node";
    EXPECT_TRUE(shelf->IsSlotAvailable(1));
    Buy(0);
    shelf->RandomItem(1, ShopType::BlackMarket, 2);
    // The sold slot is the marker for the steps below. The black market pool has exactly three
    // pieces, so a new roll offers the same ones again, and just the slot's availability shows
    // that it took place.
    ASSERT_FALSE(shelf->IsSlotAvailable(0));

    ShopPanel::InvalidateEveryShelf();
    shelf->RandomItem(1, ShopType::BlackMarket, 2);
    EXPECT_TRUE(shelf->IsSlotAvailable(0)) << "an invalidated cache rolls afresh";

    Buy(0);
    Run().CurrentNodeID = NODE + 1;
    shelf->RandomItem(1, ShopType::BlackMarket, 2);
    EXPECT_TRUE(shelf->IsSlotAvailable(0)) << "another node rolls afresh";
}

TEST_F(ShopPanelTest, AShortPoolShowsTheRestSold)
{
    data->AvailableEquipment = {Piece(5, Curse::Rusted, 150)};
    shelf->RandomItem(1, ShopType::BlackMarket, 2);
    // The one cursed piece takes slot 0 and the other two stay empty. The links must then skip
    // them: right from the single card leads straight to the close button.
    EXPECT_EQ(Shelf(), (std::vector<int>{5, -1, -1}));
    EXPECT_EQ(std::vector<bool>({shelf->IsSlotAvailable(0), shelf->IsSlotAvailable(1), shelf->IsSlotAvailable(2)}),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Buy(2), (Outcome{"", "UI/Negative"}));
    EXPECT_EQ(shelf->closeButton->SelectOnDown.Get(), shelf->ItemButtons[0]->BuyButton.Get());
    EXPECT_EQ(shelf->ItemButtons[0]->BuyButton->SelectOnRight.Get(), shelf->closeButton.Get())
        << "no link lands on a sold card";
}

TEST_F(ShopPanelTest, ARerollPaysRollsAtOnceAndSavesNothing)
{
    shelf->RandomItem(0, ShopType::Regular, 0);
    const std::vector<int> first = Shelf();
    Buy(0);
    // The purchase was saved with 920 gold. The reroll takes it to 770 in memory, and the reload
    // at the end must bring back 920.
    const RunValues bought = Values();
    data->LastUISFX.clear();
    shelf->ReRoll();
    EXPECT_EQ(Run().Gold.Value(), bought.Gold - 150);
    EXPECT_NE(Shelf(), first);
    EXPECT_TRUE(shelf->IsSlotAvailable(0)) << "the new shelf is all for sale";
    EXPECT_FALSE(shelf->ReRollButton->GetComponent<engine::ui::Button>()->Interactable());
    EXPECT_EQ(Buy(1).Sound, "UI/Negative") << "no buying while the cards turn";
    Wait(5.0);
    EXPECT_TRUE(shelf->ReRollButton->GetComponent<engine::ui::Button>()->Interactable());
    EXPECT_EQ(Reloaded(), bought) << "the reroll's gold is not saved";
}

TEST_F(ShopPanelTest, ARerollWithTooLittleGoldOnlySoundsNegative)
{
    shelf->RandomItem(0, ShopType::Regular, 0);
    // One gold short of the reroll's price of 150, the highest amount that is still refused.
    Run().Gold.SetValue(149);
    const std::vector<int> first = Shelf();
    notice->_text->SetText("");
    shelf->ReRoll();
    EXPECT_EQ(data->LastUISFX, "UI/Negative");
    EXPECT_EQ(notice->_text->GetText(), "");
    EXPECT_EQ(Shelf(), first);
    EXPECT_EQ(Run().Gold.Value(), 149);
}

TEST_F(ShopPanelTest, ATreasurePickCompletesItsNodeWithTheItemAndOnlyOnce)
{
    shelf->RandomItem(2, ShopType::Treasure, 0);
    ASSERT_EQ(Buy(1).Sound, "UI/Positive");
    const RunValues taken = Values();
    EXPECT_TRUE(taken.NodePlayed);
    EXPECT_EQ(taken.Items.size(), 1U);
    // Current LP needs no adjusting here, as the run already stands at its full 15, which is what
    // a load restores.
    EXPECT_EQ(Reloaded(), taken) << "a game killed now keeps the item and the played node";
    EXPECT_TRUE(shelf->IsTreasureSelectionLocked());
    EXPECT_FALSE(shelf->closeButton->Interactable());
    EXPECT_FALSE(shelf->IsSlotAvailable(0));
    EXPECT_FALSE(shelf->IsSlotAvailable(2));

    // Unlike a sold slot, which answers with a negative sound, a locked shelf gives no response at
    // all.
    EXPECT_EQ(Buy(0), (Outcome{"", ""})) << "a locked pick ignores clicks";
    // Removing the key makes a second completion visible: if closing marked the node again, the
    // key would be back.
    save->DeleteKey(PlayedKey(NODE));
    shelf->ClosePanel();
    EXPECT_FALSE(Values().NodePlayed) << "closing after the pick saves nothing";
    EXPECT_TRUE(shelf->GetGameObject().ActiveSelf());
    // The panel first holds the pick for the delay and then fades out, so both times have to pass;
    // 0.2 seconds are spare.
    Wait(ShopPanel::TREASURE_CLOSE_DELAY + ShopPanel::FADE_SECONDS + 0.2);
    EXPECT_FALSE(shelf->GetGameObject().ActiveSelf()) << "the shelf closes itself";
    EXPECT_FALSE(Values().NodePlayed) << "and completes nothing again";
}

TEST_F(ShopPanelTest, ClosingATreasureWithoutAPickCompletesItsNodeOnce)
{
    shelf->RandomItem(2, ShopType::Treasure, 0);
    shelf->ClosePanel();
    // The node is completed at the call itself, before the fade has run, so the second close below
    // falls within the same fade.
    EXPECT_TRUE(Values().NodePlayed);
    save->DeleteKey(PlayedKey(NODE));
    shelf->ClosePanel();
    Wait(ShopPanel::FADE_SECONDS + 0.2);
    EXPECT_FALSE(Values().NodePlayed) << "a second close saves nothing";
    EXPECT_FALSE(shelf->GetGameObject().ActiveSelf());
}

TEST_F(ShopPanelTest, NoGamepadLinkLandsOnASoldCard)
{
    shelf->navigationComp = &shelf->GetGameObject().AddComponent<Vesk::Common::VeskNavigationComp>();
    // Slot -1 stands for the close button, which is where links go when no unsold card lies on
    // that side.
    const auto buy = [this](int slot) -> engine::ui::Selectable* {
        return slot < 0 ? static_cast<engine::ui::Selectable*>(shelf->closeButton.Get())
                        : shelf->ItemButtons[static_cast<std::size_t>(slot)]->BuyButton.Get();
    };
    // Per sold pattern (bit i: slot i sold): the first selection, then each unsold slot's left and right.
    struct Row
    {
        int Sold;
        int First;
        std::vector<std::array<int, 3>> Links;
    };
    // With 0b010 slot 1 is sold: slot 0 goes left to the close button and right to slot 2, and
    // slot 2 goes left to slot 0 and right to the close button. With 0b111 the close button is
    // selected first.
    const std::vector<Row> rows = {
        {0b000, 0, {{0, -1, 1}, {1, 0, 2}, {2, 1, -1}}},
        {0b001, 1, {{1, -1, 2}, {2, 1, -1}}},
        {0b010, 0, {{0, -1, 2}, {2, 0, -1}}},
        {0b100, 0, {{0, -1, 1}, {1, 0, -1}}},
        {0b011, 2, {{2, -1, -1}}},
        {0b101, 1, {{1, -1, -1}}},
        {0b110, 0, {{0, -1, -1}}},
        {0b111, -1, {}},
    };
    for (const Row& row : rows) {
        Run().Gold.SetValue(1000);
        // The rows buy twelve items in total and the bag holds five, so without emptying it later
        // purchases would be refused and their cards would stay unsold.
        Run().Items.clear();
        shelf->ClearCachedShelf();
        shelf->RandomItem(0, ShopType::Regular, 0);
        for (int slot = 0; slot < 3; ++slot) {
            if ((row.Sold & (1 << slot)) != 0) {
                shelf->Purchase(slot);
            }
        }
        EXPECT_EQ(shelf->navigationComp->firstSelectButton.Get(), buy(row.First)) << "sold " << row.Sold;
        for (const auto& [slot, left, right] : row.Links) {
            EXPECT_EQ(buy(slot)->SelectOnLeft.Get(), buy(left)) << "sold " << row.Sold << ", slot " << slot;
            EXPECT_EQ(buy(slot)->SelectOnRight.Get(), buy(right)) << "sold " << row.Sold << ", slot " << slot;
            EXPECT_EQ(buy(slot)->SelectOnDown.Get(), buy(-1)) << "sold " << row.Sold << ", slot " << slot;
        }
    }
}

} // namespace
} // namespace test
