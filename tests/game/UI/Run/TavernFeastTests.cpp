/*
 * Tests buying a tavern feast, which costs gold, raises and refills LP, may add BP or experience,
 * and saves the run. TavernFeast::Buy takes the session directly, so no screen is built. Tests
 * take a snapshot with Values and compare it with Reloaded to show that the save holds the same
 * state. One run serves a whole test and its price climbs by 50 per feast, so table rows reset
 * what they measure.
 */
#include "tests/game/UI/Run/RunScreenFixture.hpp"

#include "game/UI/Run/TavernFeast.hpp"

namespace test {
namespace {

using Vesk::Gameplay::GrowthAbility;
using Vesk::Gameplay::SinAbility;
using Vesk::Gameplay::VurorAbility;
using Vesk::UI::TavernFeast;

class TavernFeastTest : public RunScreenFixture
{
protected:
    // Sets the level on a copy of the catalogue entry and appends it, so the catalogue stays as it
    // was and a sin already held is not replaced. A failed ASSERT here leaves only this helper,
    // not the calling test.
    void Hold(SinAbility ability, int level)
    {
        auto sin = Vesk::Gameplay::Session::GetSinByAbility(ability);
        ASSERT_TRUE(sin.has_value());
        sin->Level = level;
        Run().CurrentSins.push_back(*sin);
    }
};

// Four feasts cost 50 + 100 + 150 + 200 = 500 gold, which the fixture's starting gold has to
// cover.
TEST_F(TavernFeastTest, EachFeastCostsFiftyMoreAndTheCountOutlivesAReload)
{
    Vesk::Gameplay::Session& run = Run();
    std::vector<int> paid;
    for (int feast = 0; feast < 3; ++feast) {
        const int before = run.Gold.Value();
        ASSERT_TRUE(TavernFeast::Buy(run));
        paid.push_back(before - run.Gold.Value());
    }
    EXPECT_EQ(paid, (std::vector<int>{50, 100, 150}));
    const RunValues after = Values();
    // The reload comes before the price is read, so the 200 shows that the feast count was saved.
    EXPECT_EQ(Reloaded(), after);
    EXPECT_EQ(run.ReturnMaxHPUpCost(), 200) << "the fourth feast after a reload";
    ASSERT_TRUE(TavernFeast::Buy(run));
    EXPECT_EQ(after.Gold - run.Gold.Value(), 200);
}

TEST_F(TavernFeastTest, TooLittleGoldChangesNothingAndSavesNothing)
{
    Vesk::Gameplay::Session& run = Run();
    // One gold below the first price of 50. The LP value is fixed as well, so that a refill
    // without payment would show.
    run.Gold.SetValue(49);
    run.CurrentLP.SetValue(4);
    const RunValues before = Values();
    const std::string file = SavedJson();
    EXPECT_FALSE(TavernFeast::Buy(run));
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(SavedJson(), file);
}

// Banquet and Delight are sin levels, with 0 for a sin not held. MaxLPGain includes the 1 that a
// feast gives without sins: banquet level 1 gives 1 + 2 = 3.
struct FeastCase
{
    const char* Name;
    int Banquet;
    int Delight;
    int MaxLPGain;
    int BPGain;
};

TEST_F(TavernFeastTest, GluttonySinsAddToTheFeastAtTheirLevel)
{
    // The shipped catalogue: BanquetOfExcess 2 / 4 max LP, ExcessiveDelight 1 / 2 BP.
    const std::vector<FeastCase> cases = {
        {"no sin", 0, 0, 1, 0},
        {"banquet level 1", 1, 0, 3, 0},
        {"banquet level 2", 2, 0, 5, 0},
        {"delight level 1", 0, 1, 1, 1},
        {"delight level 2", 0, 2, 1, 2},
        {"both at level 2", 2, 2, 5, 2},
    };
    for (const FeastCase& row : cases) {
        Vesk::Gameplay::Session& run = Run();
        run.CurrentSins.clear();
        if (row.Banquet > 0) {
            Hold(SinAbility::BanquetOfExcess, row.Banquet);
        }
        if (row.Delight > 0) {
            Hold(SinAbility::ExcessiveDelight, row.Delight);
        }
        run.MaxLP = 15;
        run.CurrentLP.SetValue(6);
        run.CurrentBP.SetValue(5);
        // Refilled for each row, because the price keeps climbing and reaches 300 by the sixth.
        run.Gold.SetValue(1000);
        ASSERT_TRUE(TavernFeast::Buy(run)) << row.Name;
        EXPECT_EQ(run.MaxLP, 15 + row.MaxLPGain) << row.Name;
        EXPECT_EQ(run.CurrentLP.Value(), run.MaxLP) << row.Name << ": the feast refills LP";
        EXPECT_EQ(run.CurrentBP.Value(), 5 + row.BPGain) << row.Name;
        const RunValues after = Values();
        EXPECT_EQ(Reloaded(), after) << row.Name;
    }
}

// The gain needs faction 3 and counts every copy taken: {eating, hp, eating} gives 2, while the
// same ability under faction 0 gives nothing.
TEST_F(TavernFeastTest, VurorGainsOneExperiencePerEnjoyEatingTaken)
{
    const VurorAbility eating{4, "Growth_4_Name", "Growth_4_Desc", GrowthAbility::EnjoyEating, 5};
    const VurorAbility hp{0, "Growth_0_Name", "Growth_0_Desc", GrowthAbility::HP_PLUS, 0};
    data->GrowthAbilities = {hp, eating};
    Vesk::Gameplay::Session& run = Run();
    struct Row
    {
        int Faction;
        std::vector<VurorAbility> Taken;
        int Gain;
    };
    const std::vector<Row> rows = {
        {3, {hp}, 0},
        {3, {eating}, 1},
        {3, {eating, hp, eating}, 2},
        {0, {eating}, 0},
    };
    for (const Row& row : rows) {
        run.Faction = row.Faction;
        run.VurorAbilities = row.Taken;
        run.EXP = 1;
        ASSERT_TRUE(TavernFeast::Buy(run));
        EXPECT_EQ(run.EXP, 1 + row.Gain) << "faction " << row.Faction << ", " << row.Taken.size() << " taken";
    }
    // The last row gained nothing, so a feast that does gain is bought before the save is checked:
    // EXP goes from 1 to 2.
    run.Faction = 3;
    run.VurorAbilities = {eating};
    ASSERT_TRUE(TavernFeast::Buy(run));
    const RunValues after = Values();
    EXPECT_EQ(Reloaded(), after) << "the experience is saved with the feast";
}

} // namespace
} // namespace test
