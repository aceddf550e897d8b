/*
 * Checks the confirmation window that both the upgrade and the purge grid open: what it shows,
 * what it charges and what it leaves in the bag. Setting the panel up with a type and an item
 * makes that change pending, and proceeding pays, swaps the changed piece into the bag and reopens
 * the grid. A refused payment keeps the window and the pending change, while a finished one clears
 * both. Bag contents are compared as short names, where "+" marks an upgraded piece and "!" a
 * cursed one, and several tests end by reloading the run.
 */
#include "tests/game/UI/Run/Equipment/EquipmentFixture.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

using Vesk::UI::ModifyType;

// The price is twice the piece's cost: 150 gives 300, so 1000 gold becomes 700.
TEST_F(EquipmentFixture, AnUpgradeOfCost150Takes300GoldAndAReloadReadsTheUpgradedPiece)
{
    // The potion comes first on purpose: the grid skips it, so item button 0 belongs to the piece
    // at bag index 1, and the changed piece must return to that index.
    Bag() = {Potion(3), Owned(*data, PLAIN)};
    // Keeps the old piece alive after it leaves the bag, so the test can check that the change was
    // made on another object.
    const auto piece = Bag()[1];
    upgrade->OpenEquipmentEnhancingPanel();
    upgrade->_itemButtons[0]->Upgrading();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->CurrentCost(), 300);
    EXPECT_EQ(panel->_cost->GetText(), "300");
    EXPECT_TRUE(panel->_costIconGold->ActiveSelf());
    EXPECT_FALSE(panel->_costIconBoon->ActiveSelf());
    EXPECT_EQ(panel->_currentEquipment->Data(), piece);
    EXPECT_EQ(panel->_modifiedEquipment->_name->GetText(), panel->_currentEquipment->_name->GetText() + "+");

    panel->Proceed();
    EXPECT_EQ(Run().Gold.Value(), 700);
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"C3", "E0+"}));
    EXPECT_FALSE(std::dynamic_pointer_cast<Vesk::Core::Equipment>(piece)->Upgraded) << "the old piece is replaced";
    EXPECT_EQ(CountOf("6"), 1);
    EXPECT_EQ(data->LastUISFX, data->PositiveUISFX);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->HasPending());
    EXPECT_TRUE(upgrade->IsOpen());
    EXPECT_TRUE(upgrade->activeButtons.empty()) << "the reopened grid has nothing left to upgrade";

    // The first press cleared the pending change, so this one has nothing to pay for and the count
    // of "6" stays at 1.
    panel->Proceed();
    EXPECT_EQ(Run().Gold.Value(), 700) << "a second press does nothing";
    EXPECT_EQ(CountOf("6"), 1);
    ExpectReloadReadsTheSameRun();
}

TEST_F(EquipmentFixture, TooLittleGoldOrBpChangesNothing)
{
    struct Case
    {
        const char* Name;
        ModifyType Type;
        int Gold;
        int BP;
    };
    // Each case is short by exactly one: 239 gold against 240, and 0 BP against a purge price of
    // 1. The other currency is ample, so it cannot be the reason for the refusal.
    const Case cases[] = {
        {"upgrade one gold short of 240", ModifyType::Upgrade, 239, 5},
        {"purge one BP short", ModifyType::Purge, 1000, 0},
    };
    for (const Case& c : cases) {
        Bag() = {Owned(*data, CURSED)};
        Run().Gold.SetValue(c.Gold);
        Run().CurrentBP.SetValue(c.BP);
        // Cleared so that the sound found afterwards comes from this attempt and not from the case
        // before.
        data->LastUISFX.clear();
        panel->SetupModifyPanel(c.Type, Bag()[0]);
        panel->Proceed();
        EXPECT_EQ(data->LastUISFX, data->NegativeUISFX) << c.Name;
        EXPECT_EQ(Run().Gold.Value(), c.Gold) << c.Name;
        EXPECT_EQ(Run().CurrentBP.Value(), c.BP) << c.Name;
        EXPECT_EQ(BagNames(), (std::vector<std::string>{"E27!"})) << c.Name;
        EXPECT_TRUE(panel->IsOpen()) << c.Name;
        EXPECT_TRUE(panel->HasPending()) << c.Name;
        EXPECT_TRUE(achievements.empty()) << c.Name;
    }
}

TEST_F(EquipmentFixture, PurgesTakeTheCostInHundredsOfBp)
{
    struct Case
    {
        int Cost;
        int Price;
    };
    // The price is the cost divided by 100 and rounded down: 80 gives 0, 120 gives 1 and 250 gives
    // 2. A price of 0 still purges the piece.
    for (const Case c : {Case{80, 0}, Case{120, 1}, Case{250, 2}}) {
        auto piece = Owned(*data, CURSED);
        piece->cost = c.Cost;
        Bag() = {piece};
        Run().CurrentBP.SetValue(5);
        panel->SetupModifyPanel(ModifyType::Purge, piece);
        EXPECT_TRUE(panel->_costIconBoon->ActiveSelf()) << c.Cost;
        EXPECT_FALSE(panel->_costIconGold->ActiveSelf()) << c.Cost;
        EXPECT_EQ(panel->_cost->GetText(), std::to_string(c.Price)) << c.Cost;
        panel->Proceed();
        EXPECT_EQ(Run().CurrentBP.Value(), 5 - c.Price) << c.Cost;
        EXPECT_EQ(BagNames(), (std::vector<std::string>{"E27"})) << c.Cost;
        EXPECT_TRUE(purge->IsOpen()) << c.Cost;
        ExpectReloadReadsTheSameRun();
    }
    // The free purge counts like the paid ones, and no purge touches the gold.
    EXPECT_EQ(CountOf("5"), 3);
    EXPECT_EQ(Run().Gold.Value(), 1000);
}

// The name goes from cursed and upgraded to "E27+": the purge removes the curse alone. The
// uncursed first piece keeps item button 0, so the cursed one is at index 1.
TEST_F(EquipmentFixture, ACursedUpgradedPiecePurgedKeepsItsUpgradeThroughAReload)
{
    Bag() = {Owned(*data, PLAIN), Owned(*data, CURSED, true)};
    purge->OpenPurgePanel();
    ASSERT_EQ(purge->activeButtons.size(), 1U);
    purge->_itemButtons[1]->Purging();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->CurrentModifyType(), ModifyType::Purge);
    panel->Proceed();
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"E0", "E27+"}));
    EXPECT_EQ(Run().CurrentBP.Value(), 4);
    ExpectReloadReadsTheSameRun();
}

// A valid piece is set up and closed first, so a change left over from it would show when Proceed
// is called after the potion was turned down.
TEST_F(EquipmentFixture, ANonEquipmentNeverOpensTheWindowAndLeavesNothingPending)
{
    Bag() = {Owned(*data, PLAIN), Potion(3)};
    panel->SetupModifyPanel(ModifyType::Upgrade, Bag()[0]);
    panel->Close();
    panel->SetupModifyPanel(ModifyType::Upgrade, Bag()[1]);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->HasPending());
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "[ModifyEquipmentPanel] Only equipment can be upgraded; the window stays shut"));
    panel->Proceed();
    EXPECT_EQ(Run().Gold.Value(), 1000);
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"E0", "C3"}));
}

// The bag is swapped between setup and Proceed, so there is no old piece to replace. The changed
// one goes to the end of the bag, and the 300 gold are still taken.
TEST_F(EquipmentFixture, APieceNoLongerInTheBagIsAddedAsChanged)
{
    Bag() = {Owned(*data, PLAIN)};
    panel->SetupModifyPanel(ModifyType::Upgrade, Bag()[0]);
    Bag() = {Owned(*data, CURSED)};
    panel->Proceed();
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"E27!", "E0+"}));
    EXPECT_EQ(Run().Gold.Value(), 700);
    ExpectReloadReadsTheSameRun();
}

} // namespace
} // namespace test
