/*
 * Checks the growth of a Vuror run: the experience each level needs, which abilities a level
 * offers, the bonus that the taken ones add up to, and how they survive a save and load.
 * Candidates picks the rows of the growth table that fit a level, RollOffers shuffles them and
 * keeps at most three, and BonusOf sums what was taken. The run stores abilities by id, so loading
 * looks each one up in the table again. Several tests therefore use the game's own table and name
 * rows by id.
 */
#include "tests/game/UI/Run/RunScreenFixture.hpp"

#include "game/UI/Run/Journal/VurorGrowth.hpp"

#include <algorithm>
#include <climits>
#include <set>

namespace test {
namespace {

using Vesk::Gameplay::GrowthAbility;
using Vesk::Gameplay::VurorAbility;
using Vesk::UI::GrowthBonus;
using Vesk::UI::VurorGrowth;

constexpr int VUROR_FACTION = 3;

// Reduces abilities to their ids in the same order, so lists can be compared and read easily when
// a test fails.
std::vector<int> IdsOf(const std::vector<VurorAbility>& abilities)
{
    std::vector<int> ids(abilities.size());
    std::transform(abilities.begin(), abilities.end(), ids.begin(),
                   [](const VurorAbility& a) { return a.ID; });
    return ids;
}

class VurorGrowthTest : public RunScreenFixture
{
protected:
    // Returns a row of the table itself and not a copy. The id has to exist there; the EXPECT
    // names the one that does not.
    const VurorAbility& Ability(int id) const
    {
        const auto& table = data->GrowthAbilities;
        const auto found =
            std::find_if(table.begin(), table.end(), [id](const VurorAbility& a) { return a.ID == id; });
        EXPECT_NE(found, table.end()) << "growth ability " << id;
        return *found;
    }
};

// The threshold is XpPerLevel to the power of LV, as in 3^3 = 27. 2^30 still fits an int, while
// 2^31 is one more than INT_MAX and is capped instead of overflowing.
TEST_F(VurorGrowthTest, ThresholdIsThePowerOfTheLevelCappedAtTheLargestInt)
{
    struct Row
    {
        int XpPerLevel;
        int LV;
        int Threshold;
    };
    const Row rows[] = {
        {3, 1, 3}, {3, 2, 9}, {3, 3, 27}, {2, 30, 1073741824}, {2, 31, INT_MAX}, {3, 40, INT_MAX},
    };
    for (const Row& row : rows) {
        Run().XpPerLevel = row.XpPerLevel;
        Run().LV = row.LV;
        EXPECT_EQ(Run().ExpForNextLevel(), row.Threshold) << row.XpPerLevel << "^" << row.LV;
    }
}

TEST_F(VurorGrowthTest, SpecialLevelsOfferOnlyTheirOwnAbilitiesAndOthersTheOrdinaryOnes)
{
    // The shipped table: 0 to 2 ordinary, 3 for level 3, 4 for level 5, 5 for level 7.
    struct Row
    {
        int Level;
        std::vector<int> Ids;
    };
    const Row rows[] = {{1, {0, 1, 2}}, {2, {0, 1, 2}}, {3, {3}}, {4, {0, 1, 2}}, {5, {4}}, {7, {5}}};
    for (const Row& row : rows) {
        EXPECT_EQ(IdsOf(VurorGrowth::Candidates(data->GrowthAbilities, row.Level)), row.Ids)
            << "level " << row.Level;
        // Offers come shuffled, so they are sorted before the comparison. No level here has more
        // than three candidates, so all of them must be offered.
        std::vector<int> offered = IdsOf(VurorGrowth::RollOffers(data->GrowthAbilities, row.Level));
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, row.Ids) << "each candidate offered once at level " << row.Level;
    }
}

TEST_F(VurorGrowthTest, OffersAreAtMostThreeInARandomOrder)
{
    std::vector<VurorAbility> table;
    for (int id = 0; id < 6; ++id) {
        // The rows differ only in their id, so nothing but the roll can decide which are offered.
        table.push_back({id, "", "", GrowthAbility::HP_PLUS, 0});
    }
    std::vector<std::vector<int>> seen;
    for (int roll = 0; roll < 20; ++roll) {
        const auto offers = VurorGrowth::RollOffers(table, 2);
        ASSERT_EQ(offers.size(), 3U);
        const std::vector<int> ids = IdsOf(offers);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3U) << "no ability offered twice";
        if (std::find(seen.begin(), seen.end(), ids) == seen.end()) {
            seen.push_back(ids);
        }
    }
    // Six rows allow 6 * 5 * 4 = 120 ordered offers, so 20 equal rolls in a row would mean that
    // nothing is shuffled.
    EXPECT_GT(seen.size(), 1U) << "the offers change between rolls";
}

TEST_F(VurorGrowthTest, BonusesAddUpPerAbilityTaken)
{
    struct Row
    {
        const char* Name;
        std::vector<int> Taken;
        GrowthBonus Bonus;
    };
    // HP_ATK_PLUS gives 1 and 1, so taking it twice gives 2 and 2. All three together give 2 + 0 +
    // 1 = 3 HP and 0 + 2 + 1 = 3 ATK.
    const Row rows[] = {
        {"none", {}, {0, 0}},
        {"HP_PLUS", {0}, {2, 0}},
        {"ATK_PLUS", {1}, {0, 2}},
        {"HP_ATK_PLUS twice", {2, 2}, {2, 2}},
        {"all three", {0, 1, 2}, {3, 3}},
        {"royal equipment and eating add nothing", {3, 4}, {0, 0}},
    };
    for (const Row& row : rows) {
        std::vector<VurorAbility> taken;
        for (int id : row.Taken) {
            taken.push_back(Ability(id));
        }
        EXPECT_EQ(VurorGrowth::BonusOf(taken), row.Bonus) << row.Name;
    }
}

// No save is called here: adding an ability has to store the run by itself.
TEST_F(VurorGrowthTest, AFreshLoadGivesTheAbilitiesInTheOrderTakenWithRepeats)
{
    Run().Faction = VUROR_FACTION;
    Run().EXP = 3;
    for (int id : {2, 0, 2}) {
        data->AddVurorAbility(Ability(id));
    }
    Run().SetupVersusSession();
    // Abilities, level and experience are overwritten with wrong values first, so the 4 and 0
    // expected below can only come from the save.
    Run().VurorAbilities.clear();
    Run().LV = 1;
    Run().EXP = 5;
    ASSERT_TRUE(Run().Load());
    EXPECT_EQ(IdsOf(Run().VurorAbilities), (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(Run().VurorAbilities.front(), Ability(2)) << "the whole table row comes back";
    EXPECT_EQ(Run().LV, 4);
    EXPECT_EQ(Run().EXP, 0);
}

TEST_F(VurorGrowthTest, ASavedIdMissingFromTheTableIsDroppedWithAWarning)
{
    Run().Faction = VUROR_FACTION;
    Run().Save("test run");
    // "99" is a number without a row and "x" is no number at all. Both are dropped with a warning,
    // while the two entries around them load, repeat included.
    save->SetString("TEMPORARY_SAVE_VUROR_ABI", "1^99^x^1");
    Run().VurorAbilities = {Ability(0)};
    ASSERT_TRUE(Run().Load());
    EXPECT_EQ(IdsOf(Run().VurorAbilities), (std::vector<int>{1, 1}));
    for (const char* id : {"99", "x"}) {
        EXPECT_TRUE(
            Logs().Contains(engine::LogLevel::Warning, std::string("Saved growth ability ") + id +
                                                           " is not in the growth table; it is dropped"))
            << id;
    }
}

TEST_F(VurorGrowthTest, ARunWithoutSavedAbilitiesLoadsNone)
{
    Run().Faction = VUROR_FACTION;
    Run().Save("test run");
    // Added after the save, so Load has to empty the list and not just add to it.
    Run().VurorAbilities = {Ability(0)};
    ASSERT_TRUE(Run().Load());
    EXPECT_TRUE(Run().VurorAbilities.empty());
}

} // namespace
} // namespace test
