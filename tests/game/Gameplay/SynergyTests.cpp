/*
 * Checks how deployed units raise the counts of their tags, how counts become levels and what each
 * level gives in battle. Most tests load a deck, which names the tags in play and sets their
 * counts to zero, then raise the deployment event and read the result from life points, income or
 * a fresh probe unit. Some first replace the shipped configuration through Wire to reach limits
 * that the shipped numbers do not show. Further tests feed broken files to the loader, and the
 * last group boots whole battles to see which modes load a deck at all and how the start of a turn
 * is ordered.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"

#include <array>
#include <optional>
#include <tuple>

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Vesk::Core::UnitTag;
using Vesk::Core::UnitTier;

// PROBE and FEEDER are both unit ids and indexes into Data->UnitList, so the base fixture must
// leave exactly five definitions before SetUp appends these two.
constexpr int PROBE = 5;
constexpr int FEEDER = 6;
constexpr int PROBE_HP = 20;
constexpr int PROBE_ATK = 1;

// An idle battle with the shipped synergy file; a Commander feeder (adds 3 to each of its
// tags) is announced as deployed, and a sturdy probe unit shows what a tag gives.
class SynergyTest : public IdleBattleFixture
{
protected:
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        Data->UnitList.push_back(Definition(PROBE, UnitTier::Follower, PROBE_HP, PROBE_ATK, 0));
        Data->UnitList.push_back(Definition(FEEDER, UnitTier::Commander, 5, 4, 1));
        Synergies = Manager->GetSynergyManager();
        ASSERT_NE(Synergies, nullptr);
    }

    // Loads a deck of one unit carrying the tags.
    void LoadDeckOf(std::vector<UnitTag> tags)
    {
        // The tags stay on the feeder's definition until the next call. Loading also clears what
        // earlier deployments counted, which lets a loop start each case from zero.
        Data->UnitList[FEEDER]->Tags = std::move(tags);
        DeckData deck;
        deck.Units = {FEEDER};
        Synergies->LoadDeck(deck);
    }

    // Announces a deployment of a unit of the tier and tags, blessed or not.
    void Deploy(std::vector<UnitTag> tags, UnitTier tier = UnitTier::Commander, bool blessed = false)
    {
        // Only the event is raised; the unit is never put on a tile. The definition is changed
        // just for the length of the raise and then restored, so the tags set by LoadDeckOf
        // survive a deployment that carries other ones.
        auto& definition = *Data->UnitList[FEEDER];
        const auto kept = definition;
        definition.Tags = std::move(tags);
        definition.tier = tier;
        // An EvoToID of 0 marks the blessed form, which counts one less than its tier.
        definition.EvoToID = blessed ? 0 : 1;
        Manager->OnDeployWithUnit.Raise(NewUnit(FEEDER, UnitType::Blue));
        definition = kept;
    }

    // Builds a new unit on each call, after giving the shared probe definition this single tag.
    // Damage dealt to one probe therefore does not carry over to the next.
    TileUnit& Probe(UnitTag tag, UnitType faction = UnitType::Blue)
    {
        Data->UnitList[PROBE]->Tags = {tag};
        return NewUnit(PROBE, faction);
    }

    // Index 0 is Blue and index 1 is Red in the per-player lists.
    int BlueLP() const { return Manager->PlayerLP()[0]->Value(); }
    int RedLP() const { return Manager->PlayerLP()[1]->Value(); }

    // Entry i of both arrays belongs to level i + 1. A threshold of zero or less switches its
    // level off.
    static SynergyLevelData Config(UnitTag tag, std::array<int, 4> thresholds, std::array<int, 4> values)
    {
        SynergyLevelData config;
        config.Tag = tag;
        config.Level1Threshold = thresholds[0];
        config.Level2Threshold = thresholds[1];
        config.Level3Threshold = thresholds[2];
        config.Level4Threshold = thresholds[3];
        config.Level1Value = values[0];
        config.Level2Value = values[1];
        config.Level3Value = values[2];
        config.Level4Value = values[3];
        return config;
    }

    SynergyManager* Synergies = nullptr;
};

struct LevelCase
{
    UnitTag Tag;
    // Also the number of Commander deployments the test makes to get there.
    int Level;
    // What the tag gives at that level; rewards paid once per level add up.
    int Expected;
};

class SynergyLevelTest : public SynergyTest, public ::testing::WithParamInterface<LevelCase>
{
protected:
    // The state before the first deployment. Life points and income are paid into the battle and
    // stay there, so their rewards can only be seen as a difference from this.
    struct Baseline
    {
        int BlueLP = 0;
        int BlueMaxLP = 0;
        int RedLP = 0;
        int Income = 0;
        int BonusIncome = 0;
    };

    Baseline Now() const
    {
        // The values are matched by position, so they must keep the field order of Baseline.
        return {BlueLP(), Manager->MaxPlayerLP()[0], RedLP(), Manager->PlayerCommandPoint()[0]->Value(),
                Manager->PlayerBonusCommandPoint()[0]};
    }

    // What the tag does for Blue now, measured from the battle.
    int Measure(UnitTag tag, const Baseline& start)
    {
        // Measuring can change the battle: some tags need damage or a new turn before they show
        // anything. Those cases compare values taken right around their own action, so a second
        // call is not disturbed by the first. The lasting rewards are compared with start instead.
        const Baseline now = Now();
        switch (tag) {
        case UnitTag::Valorien:
            return Probe(tag).TotalPower() - PROBE_ATK;
        case UnitTag::Human:
            return Probe(tag).TotalHP() - PROBE_HP;
        case UnitTag::TalonTroops: {
            // Returns the part of the hit that was held back. At level 3 the hit of 5 costs 3, HP
            // falls from 20 to 17, and 5 - (20 - 17) = 2.
            TileUnit& unit = Probe(tag);
            unit.ModifyDamageToken(5, true);
            return 5 - (PROBE_HP - unit.TotalHP());
        }
        case UnitTag::Monster: {
            TileUnit& unit = Probe(tag);
            // The damage makes room for healing; on a unit at full HP the drain could not be seen.
            unit.ModifyDamageToken(10, true);
            const int before = unit.TotalHP();
            Board->CheckForDrainHp(unit);
            return unit.TotalHP() - before;
        }
        case UnitTag::Stray:
        case UnitTag::Goblin:
            // These two are read from the manager as numbers, not observed through a unit or a
            // player.
            return Synergies->ActiveValue(tag, 3);
        case UnitTag::WoodWitch:
            // The reward takes life from Red, so the difference is turned round to come out
            // positive.
            return start.RedLP - now.RedLP;
        case UnitTag::HalfBeast:
            EXPECT_EQ(now.BlueMaxLP - start.BlueMaxLP, now.BlueLP - start.BlueLP)
                << "the ceiling rises alike";
            return now.BlueLP - start.BlueLP;
        case UnitTag::Fairy:
            EXPECT_EQ(now.BonusIncome - start.BonusIncome, now.Income - start.Income)
                << "the bonus record rises alike";
            return now.Income - start.Income;
        case UnitTag::Church: {
            // Five lost life points leave room for the largest healing in the table, 3. The
            // reading before the turn is taken after this damage, so only the healing is counted.
            Manager->PlayerHQ->ModifyDamageToken(5, true);
            const int before = BlueLP();
            // The turn must be Blue's before the event is raised, because on Red's turn nothing is
            // healed.
            Manager->SetCurrentPlayerTurnIndex(0);
            Manager->StartOfTurn.Raise();
            return BlueLP() - before;
        }
        case UnitTag::Umbra:
            // Counts the headquarters' shielded sides, so 6 means all of them.
            return static_cast<int>(std::ranges::count(Manager->PlayerHQ->SideTypes(), SideType::Defend));
        default:
            ADD_FAILURE() << "no measure for the tag";
            return -1;
        }
    }
};

// One Commander deployment adds 3, so the shipped thresholds 3, 6, 9, 12 take one deployment per level.
TEST_P(SynergyLevelTest, ShippedLevelPaysItsReward)
{
    const LevelCase& c = GetParam();
    LoadDeckOf({c.Tag});
    // Taken after the deck is loaded and before any deployment, so that the level 0 check and the
    // final one share the same starting point.
    const Baseline start = Now();
    EXPECT_EQ(Measure(c.Tag, start), 0) << "level 0 gives nothing";
    for (int level = 1; level <= c.Level; ++level) {
        Deploy({c.Tag});
    }
    EXPECT_EQ(Synergies->GetSynergyLevelForTag(c.Tag), c.Level);
    EXPECT_EQ(Measure(c.Tag, start), c.Expected);
}

// Sums such as 2 + 3 + 4 mark rewards paid once on reaching each level, which stay paid. The
// single numbers are values in force at the current level, where a higher level replaces the lower
// one: Human gives 1 at level 2, not 1 + 1.
const std::vector<LevelCase> LEVEL_CASES = {{UnitTag::Valorien, 1, 1},
                                            {UnitTag::Valorien, 2, 2},
                                            {UnitTag::Valorien, 3, 3},
                                            {UnitTag::TalonTroops, 1, 1},
                                            {UnitTag::TalonTroops, 2, 1},
                                            {UnitTag::TalonTroops, 3, 2},
                                            {UnitTag::WoodWitch, 1, 2},
                                            {UnitTag::WoodWitch, 2, 2 + 3},
                                            {UnitTag::WoodWitch, 3, 2 + 3 + 4},
                                            {UnitTag::Church, 1, 1},
                                            {UnitTag::Church, 2, 2},
                                            {UnitTag::Church, 3, 3},
                                            {UnitTag::Stray, 1, 15},
                                            {UnitTag::Stray, 2, 25},
                                            {UnitTag::Stray, 3, 35},
                                            {UnitTag::Human, 1, 1},
                                            {UnitTag::Human, 2, 1},
                                            {UnitTag::Human, 3, 2},
                                            {UnitTag::Human, 4, 3},
                                            {UnitTag::HalfBeast, 1, 2},
                                            {UnitTag::HalfBeast, 2, 2 + 3},
                                            {UnitTag::HalfBeast, 3, 2 + 3 + 4},
                                            {UnitTag::Monster, 1, 1},
                                            {UnitTag::Monster, 2, 1},
                                            {UnitTag::Monster, 3, 2},
                                            {UnitTag::Goblin, 1, 15},
                                            {UnitTag::Goblin, 2, 25},
                                            {UnitTag::Goblin, 3, 35},
                                            {UnitTag::Umbra, 1, 6},
                                            {UnitTag::Fairy, 1, 1},
                                            {UnitTag::Fairy, 2, 1 + 1}};
// The key joins the tag's number with the level, so each level of a tag is covered on its own.
const CoverageRows LEVEL_ROWS(CoverageKind::TagLevel, LEVEL_CASES, [](const LevelCase& row) {
    return CoverageKeys::TagLevelKey(static_cast<int>(row.Tag), row.Level);
});

INSTANTIATE_TEST_SUITE_P(ShippedSynergies, SynergyLevelTest, ::testing::ValuesIn(LEVEL_CASES),
                         [](const ::testing::TestParamInfo<LevelCase>& row) {
                             // Test names must be unique and free of punctuation. Valorien has
                             // number 1, so its second level becomes Tag1Level2.
                             return "Tag" + std::to_string(static_cast<int>(row.param.Tag)) + "Level" +
                                    std::to_string(row.param.Level);
                         });

TEST_F(SynergyTest, ADeploymentPastSeveralLevelsPaysEachLevelInOrder)
{
    LoadDeckOf({UnitTag::HalfBeast, UnitTag::WoodWitch});
    std::vector<int> blueSteps;
    std::vector<int> redSteps;
    // Each change of the value appends one entry, so separate payments can be told from a lump
    // sum: levels 1 and 2 reached together must give {2, 3} and not {5}.
    auto blueWatch = Manager->PlayerLP()[0]->OnValueChanged.Subscribe(
        [&blueSteps](int before, int after) { blueSteps.push_back(after - before); });
    // Subtracts the other way round, so that life lost by Red is recorded as a positive step.
    auto redWatch = Manager->PlayerLP()[1]->OnValueChanged.Subscribe(
        [&redSteps](int before, int after) { redSteps.push_back(before - after); });
    // Formless and HalfBeast each add 3: HalfBeast goes from 0 to 2, WoodWitch (Formless only) to 1.
    Deploy({UnitTag::Formless, UnitTag::HalfBeast});
    EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::HalfBeast), 2);
    // Both levels are paid although one deployment took the count straight from 0 to 6.
    EXPECT_EQ(blueSteps, (std::vector<int>{2, 3}));
    EXPECT_EQ(redSteps, (std::vector<int>{2}));
    // A Formless Legendary adds 5 twice to WoodWitch: 3 to 13 crosses levels 2 and 3.
    Deploy({UnitTag::Formless, UnitTag::WoodWitch}, UnitTier::Legendary);
    EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::WoodWitch), 3);
    EXPECT_EQ(redSteps, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(blueSteps, (std::vector<int>{2, 3, 4})) << "HalfBeast reached 11: level 3 pays once";
    // Adds 5 to each tag, taking HalfBeast from 11 to 16 and WoodWitch from 13 to 18. HalfBeast
    // passes the fourth threshold of 12 here, and still nothing is paid.
    Deploy({UnitTag::HalfBeast, UnitTag::WoodWitch}, UnitTier::Legendary);
    EXPECT_EQ(blueSteps.size(), 3u) << "no level beyond the last rewarded one pays";
    EXPECT_EQ(redSteps.size(), 3u);
}

TEST_F(SynergyTest, FormlessCountsForEveryTagInPlayAndHasNoLevelOfItsOwn)
{
    LoadDeckOf({UnitTag::Valorien, UnitTag::Human, UnitTag::Formless});
    Deploy({UnitTag::Formless});
    EXPECT_EQ(Synergies->TagCount(UnitTag::Valorien), 3);
    EXPECT_EQ(Synergies->TagCount(UnitTag::Human), 3);
    EXPECT_EQ(Synergies->TagCount(UnitTag::Formless), 3);
    // Formless has a count of 3 like the others, but its level stays at 0. It is listed all the
    // same because the deck carries it.
    EXPECT_EQ(Synergies->Levels(), (std::vector<SynergyTagLevel>{
                                       {UnitTag::Valorien, 1}, {UnitTag::Human, 1}, {UnitTag::Formless, 0}}));
    // A second tag counts again beside Formless; a tag not in play counts nothing.
    Deploy({UnitTag::Formless, UnitTag::Valorien, UnitTag::Goblin});
    // The first deployment gave 3 and the second gives 3 for Formless and 3 for the tag itself, so
    // 9. Human gets only the Formless share, 3 + 3 = 6.
    EXPECT_EQ(Synergies->TagCount(UnitTag::Valorien), 9);
    EXPECT_EQ(Synergies->TagCount(UnitTag::Human), 6);
    EXPECT_EQ(Synergies->TagCount(UnitTag::Goblin), 0);
    EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::Goblin), 0);
}

TEST_F(SynergyTest, ADeploymentAddsItsTierLessOneForABlessedForm)
{
    // A blessed Follower is the lower limit: 1 - 1 = 0, so its deployment leaves the count
    // unchanged.
    const std::vector<std::tuple<UnitTier, bool, int>> cases = {
        {UnitTier::Follower, false, 1}, {UnitTier::Follower, true, 0},   {UnitTier::Commander, false, 3},
        {UnitTier::Commander, true, 2}, {UnitTier::Legendary, false, 5},
    };
    for (const auto& [tier, blessed, added] : cases) {
        SCOPED_TRACE("tier " + std::to_string(static_cast<int>(tier)) + (blessed ? " blessed" : ""));
        // Loading inside the loop resets the count, so TagCount shows what this one deployment
        // added.
        LoadDeckOf({UnitTag::Church});
        Deploy({UnitTag::Church}, tier, blessed);
        EXPECT_EQ(Synergies->TagCount(UnitTag::Church), added);
    }
}

TEST_F(SynergyTest, TalonTroopsCutsEachHitAtLevelsOneToThreeOnly)
{
    // A positive fourth threshold makes level 4 reachable, and its value of 4 would show up if the
    // cut did not end at level 3.
    Synergies->Wire(*Manager, *Board, {Config(UnitTag::TalonTroops, {3, 6, 9, 12}, {1, 2, 3, 4})});
    // level, tag entries on the struck unit, its side, damage taken from a hit of 6
    const std::vector<std::tuple<int, int, UnitType, int>> cases = {
        {0, 1, UnitType::Blue, 6}, {1, 1, UnitType::Blue, 5}, {2, 1, UnitType::Blue, 4},
        {3, 1, UnitType::Blue, 3}, {4, 1, UnitType::Blue, 6}, {2, 2, UnitType::Blue, 2},
        {3, 1, UnitType::Red, 6},  {3, 3, UnitType::Blue, 1},
    };
    for (const auto& [level, entries, side, taken] : cases) {
        SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(entries) + " entries");
        LoadDeckOf({UnitTag::TalonTroops});
        for (int i = 0; i < level; ++i) {
            Deploy({UnitTag::TalonTroops});
        }
        ASSERT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::TalonTroops), level);
        // The same tag is repeated on the definition, which Probe cannot do because it sets
        // exactly one.
        Data->UnitList[PROBE]->Tags.assign(static_cast<std::size_t>(entries), UnitTag::TalonTroops);
        TileUnit& unit = NewUnit(PROBE, side);
        unit.ModifyDamageToken(6, true);
        EXPECT_EQ(PROBE_HP - unit.TotalHP(), taken) << "never below 1";
    }
}

TEST_F(SynergyTest, ValorienAddsAfterTheClampAtZeroAndRedDeploymentsCountToo)
{
    LoadDeckOf({UnitTag::Valorien});
    TileUnit& weak = Probe(UnitTag::Valorien);
    // Power would be 1 - 5 = -4, and the clamp makes it 0. Adding the later bonus of 2 before the
    // clamp would still give 0; adding it afterwards gives 2, which is what tells the two orders
    // apart.
    weak.ChangeDeBuffStat(0, -5);
    EXPECT_EQ(weak.TotalPower(), 0);
    // A Red deployment adds to Blue's counts as well.
    Data->UnitList[FEEDER]->Tags = {UnitTag::Valorien};
    // Raised directly because Deploy makes Blue units only. Together with the Blue deployment
    // below the count is 3 + 3 = 6, which is level 2.
    Manager->OnDeployWithUnit.Raise(NewUnit(FEEDER, UnitType::Red));
    Deploy({UnitTag::Valorien});
    ASSERT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::Valorien), 2);
    // The unit was created at level 0, so its power must follow the level of the moment and not
    // the one at its creation.
    EXPECT_EQ(weak.TotalPower(), 2) << "the debuff cannot eat the synergy";
    EXPECT_EQ(Probe(UnitTag::Valorien, UnitType::Red).TotalPower(), PROBE_ATK) << "Blue units only";
}

TEST_F(SynergyTest, LevelsFollowThePositiveThresholds)
{
    // The fourth threshold of -1 is no level, so a count of 9 stays at level 3.
    const SynergyLevelData config = Config(UnitTag::Human, {2, 4, 6, -1}, {1, 2, 3, 0});
    const std::vector<std::pair<int, int>> countLevel = {{0, 0}, {1, 0}, {2, 1}, {3, 1},
                                                         {4, 2}, {5, 2}, {6, 3}, {9, 3}};
    for (const auto& [count, level] : countLevel) {
        EXPECT_EQ(config.GetLevel(count), level) << "count " << count;
    }
    EXPECT_EQ(config.GetMaxLevel(), 3);
    // A count of 5 is past the 0 in second place, yet that level is skipped, and the third needs
    // 6.
    EXPECT_EQ(Config(UnitTag::Human, {2, 0, 6, -1}, {1, 2, 3, 4}).GetLevel(5), 1) << "level 2 is off";

    // Church is configured twice on purpose: the displayed maximum comes from the first entry,
    // while the level is worked out from the last one.
    Synergies->Wire(*Manager, *Board,
                    {Config(UnitTag::Church, {2, -1, -1, -1}, {1, 0, 0, 0}),
                     Config(UnitTag::Human, {2, 4, 6, 8}, {1, 2, 3, 4}),
                     Config(UnitTag::Church, {3, 6, 9, 12}, {1, 2, 3, 7})});
    LoadDeckOf({UnitTag::Human, UnitTag::Stray, UnitTag::Church});
    EXPECT_EQ(Synergies->GetSynergyMaxLevel(UnitTag::Human), 3) << "a fourth level shows no pip";
    EXPECT_EQ(Synergies->GetSynergyMaxLevel(UnitTag::Church), 1) << "the widget reads the first entry";
    EXPECT_EQ(Synergies->GetSynergyCondition(UnitTag::Stray), "-");
    // Human reaches level 4 at 8; Stray has no configuration and stays at 0.
    Deploy({UnitTag::Human, UnitTag::Stray}, UnitTier::Hero);
    // A Hero adds 4, so the two deployments bring Human to exactly 8.
    Deploy({UnitTag::Human, UnitTag::Stray}, UnitTier::Hero);
    EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::Human), 4);
    EXPECT_EQ(Probe(UnitTag::Human).TotalHP(), PROBE_HP + 4);
    EXPECT_EQ(Probe(UnitTag::Human, UnitType::Red).TotalHP(), PROBE_HP) << "Blue units only";
    EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::Stray), 0);
    // Church at 2 is level 0 by the later entry, which replaced the first.
    Deploy({UnitTag::Church}, UnitTier::Leader);
    // A count of 2 would satisfy the first Church entry, whose threshold is 2; the later entry
    // asks for 3.
    EXPECT_EQ(Synergies->TagCount(UnitTag::Church), 2);
    EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::Church), 0);
}

TEST_F(SynergyTest, ChurchAtLevelFourAndOnRedsTurnHealsNothing)
{
    // Level 4 has a value of 7 here, so a result of 0 at that level cannot come from an empty
    // configuration.
    Synergies->Wire(*Manager, *Board, {Config(UnitTag::Church, {3, 6, 9, 12}, {1, 2, 3, 7})});
    // level, turn index, life points healed of 5 lost
    const std::vector<std::tuple<int, int, int>> cases = {{3, 0, 3}, {3, 1, 0}, {4, 0, 0}};
    for (const auto& [level, turn, healed] : cases) {
        SCOPED_TRACE("level " + std::to_string(level) + " turn " + std::to_string(turn));
        LoadDeckOf({UnitTag::Church});
        for (int i = 0; i < level; ++i) {
            Deploy({UnitTag::Church});
        }
        Manager->PlayerHQ->ModifyDamageToken(5, true);
        const int before = BlueLP();
        Manager->SetCurrentPlayerTurnIndex(turn);
        Manager->StartOfTurn.Raise();
        EXPECT_EQ(BlueLP() - before, healed);
        // Gives the lost life points back, so that the losses do not pile up from case to case.
        Manager->PlayerHQ->HealFlag(5);
    }
}

// What has been paid stays paid when a deck is loaded, but the counts and the record of paid
// levels start again. Each round therefore pays level 1 once more: Blue is up 2 after the first
// and 4 after the second. If the count were kept, the second round would reach 6 and pay the 3 of
// level 2 instead.
TEST_F(SynergyTest, LoadingTheDeckAgainStartsEveryRewardAfresh)
{
    LoadDeckOf({UnitTag::Fairy, UnitTag::HalfBeast, UnitTag::WoodWitch, UnitTag::Umbra});
    const int blue = BlueLP();
    const int red = RedLP();
    const int income = Manager->PlayerCommandPoint()[0]->Value();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Removes the shield left by the round before; otherwise the check on side 0 would pass
        // even if the reward were not given again.
        Manager->PlayerHQ->SetSideType(0, SideType::None);
        Deploy({UnitTag::Fairy, UnitTag::HalfBeast, UnitTag::WoodWitch, UnitTag::Umbra});
        EXPECT_EQ(BlueLP(), blue + 2 * round);
        EXPECT_EQ(RedLP(), red - 2 * round);
        EXPECT_EQ(Manager->PlayerCommandPoint()[0]->Value(), income + round);
        EXPECT_EQ(Manager->PlayerHQ->SideTypes()[0], SideType::Defend);
        LoadDeckOf({UnitTag::Fairy, UnitTag::HalfBeast, UnitTag::WoodWitch, UnitTag::Umbra});
        EXPECT_EQ(Synergies->TagCount(UnitTag::Fairy), 0);
    }
}

struct FileCase
{
    const char* Name;
    // The file's text; null for no file.
    const char* Text;
    std::vector<UnitTag> Kept;
    std::vector<std::string> Errors;
};

TEST_F(SynergyTest, ABrokenSynergyFileIsLoggedAndItsLevelsStayAtZero)
{
    const std::string missingList =
        "\"Data/Synergies.json\" has no synergy list; every synergy stays at level 0";
    const auto entry = [](int index) {
        return "\"Data/Synergies.json\": synergy entry " + std::to_string(index) +
               " is broken and left out; its tag stays at level 0";
    };
    // A complete entry for Valorien with three levels. The broken variants are made from it by
    // changing one field, so each error has a single cause.
    const std::string good =
        R"({"Tag": 1, "Level1Threshold": 3, "Level2Threshold": 6, "Level3Threshold": 9, "Level4Threshold": -1,
            "Level1Value": 1, "Level2Value": 2, "Level3Value": 3, "Level4Value": 0, "AbilityDesc": "D"})";
    // The searched text must occur in the good entry: a failed find gives npos, and replace then
    // throws. Only the first match is changed.
    const auto withField = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // In order: a tag number that is not accepted, text for a number, a fraction, a required field
    // under another name, a value of 2 to the power 32 that does not fit a 32-bit integer, a
    // number for text, and an array in place of an object.
    const std::vector<std::pair<std::string, std::vector<std::string>>> entries = {
        {withField("\"Tag\": 1", "\"Tag\": 13"), {entry(0)}},
        {withField("\"Tag\": 1", "\"Tag\": \"1\""), {entry(0)}},
        {withField("\"Level2Threshold\": 6", "\"Level2Threshold\": 6.5"), {entry(0)}},
        {withField("\"Level4Value\": 0", "\"Level5Value\": 0"), {entry(0)}},
        {withField("\"Level3Value\": 3", "\"Level3Value\": 4294967296"), {entry(0)}},
        {withField("\"AbilityDesc\": \"D\"", "\"AbilityDesc\": 5"), {entry(0)}},
        {"[]", {entry(0)}},
    };
    // An empty optional means the file does not exist, which is different from a file with
    // unusable text. Text that is not JSON yields two messages, the parser's and then the one
    // about the missing list.
    std::vector<
        std::tuple<std::string, std::optional<std::string>, std::vector<UnitTag>, std::vector<std::string>>>
        cases = {
            {"no file", std::nullopt, {}, {missingList}},
            {"not JSON",
             "{\"Synergies\": [",
             {},
             {"Resource \"Data/Synergies\" is not valid JSON", missingList}},
            {"no list", R"({"Synergy": []})", {}, {missingList}},
            {"list not an array", R"({"Synergies": {}})", {}, {missingList}},
            {"a list at the top", "[" + good + "]", {}, {missingList}},
            {"good", R"({"Synergies": [)" + good + "]}", {UnitTag::Valorien}, {}},
        };
    for (const auto& [text, errors] : entries) {
        // The broken entry stands first, so its reported index is 0, and the good entry behind it
        // must still be loaded.
        cases.emplace_back("broken entry " + text, R"({"Synergies": [)" + text + "," + good + "]}",
                           std::vector<UnitTag>{UnitTag::Valorien}, errors);
    }
    for (const auto& [name, text, kept, errors] : cases) {
        SCOPED_TRACE(name);
        engine::Resources::Files files;
        if (text) {
            files.emplace("Data/Synergies.json", *text);
        }
        // Drops the lines of setup and of the case before, so the messages compared below come
        // from this one load.
        Logs().Clear();
        const auto configs = SynergyManager::LoadConfigs(engine::Resources::InMemory(files));
        std::vector<UnitTag> tags;
        for (const auto& config : configs) {
            tags.push_back(config.Tag);
        }
        EXPECT_EQ(tags, kept);
        // Compares the whole list of messages, so an extra line fails as well as a missing one.
        EXPECT_EQ(Logs().Messages(engine::LogLevel::Error), errors);
        // Whatever was left out stays at level 0 however far its count goes.
        Synergies->Wire(*Manager, *Board, configs);
        // Four Commander deployments bring both tags to 12. Valorien then stands at level 3 if its
        // entry was kept, as its fourth threshold is off. Human is in none of these files and must
        // stay at 0. Wire has to replace the earlier configuration completely, or the levels of
        // the case before would show through.
        LoadDeckOf({UnitTag::Valorien, UnitTag::Human});
        for (int i = 0; i < 4; ++i) {
            Deploy({UnitTag::Valorien, UnitTag::Human});
        }
        EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::Human), 0);
        EXPECT_EQ(Synergies->GetSynergyLevelForTag(UnitTag::Valorien), kept.empty() ? 0 : 3);
    }
}

TEST_F(SynergyTest, TheShippedFileConfiguresEveryTagWithoutALogLine)
{
    // The fixture may have logged during its own setup; only this load is to be judged.
    Logs().Clear();
    const auto configs = SynergyManager::LoadConfigs(Engine().GetResources());
    EXPECT_EQ(configs.size(), 12u);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
    Synergies->Wire(*Manager, *Board, configs);
    LoadDeckOf({UnitTag::Umbra, UnitTag::Fairy, UnitTag::Human});
    EXPECT_EQ(Synergies->GetSynergyMaxLevel(UnitTag::Umbra), 1);
    EXPECT_EQ(Synergies->GetSynergyMaxLevel(UnitTag::Fairy), 2);
    // Human does reach a fourth level in LEVEL_CASES, but the maximum reported for display stops
    // at 3.
    EXPECT_EQ(Synergies->GetSynergyMaxLevel(UnitTag::Human), 3);
    EXPECT_EQ(Synergies->GetSynergyCondition(UnitTag::Fairy), "Synergy_Fairy_Desc");
}

// --- which battles bring the synergies

struct ModeCase
{
    // The deck is expected to load in a story battle whose faction is 1. That faction comes from
    // the run, or from the scene when debug mode is on.
    const char* Name;
    bool Story;
    bool Debug;
    int RunFaction;
    int SceneFaction;
    bool Loaded;
};

using SynergySetupTest = BattleFlowFixture;

TEST_F(SynergySetupTest, StoryBattlesOfTheTalonTroopCharacterLoadTheDeck)
{
    // The faction that should be ignored is set so that reading it by mistake would change the
    // result: the Valorien story row has 1 in the scene and still expects nothing. The versus row
    // has 1 in both places, so only the mode can keep the deck from loading.
    const std::vector<ModeCase> cases = {
        {"story, TalonTroop", true, false, 1, 0, true},
        {"story, Valorien", true, false, 0, 1, false},
        {"story, WoodWitch", true, false, 2, 0, false},
        {"debug, scene TalonTroop", true, true, 0, 1, true},
        {"debug, scene WoodWitch", true, true, 1, 2, false},
        {"local versus", false, false, 1, 1, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a newly booted client, so no tags remain from the one before.
        Boot(blue, false);
        {
            // The scope makes this client's engine the active one, and the inner block ends it
            // before Shutdown.
            engine::Engine::ActiveScope scope(*blue.Engine);
            auto& data = *blue.Data;
            data.StoryMode = c.Story;
            data.isDebugMode = c.Debug;
            Session& run = data.CurrentSession;
            // Run decks and versus decks are all filled in, so a case differs from the others only
            // in its flags and factions.
            run.CurrentDeckData = ShippedDeck(blue, 0);
            run.NextBattleEnemyDeck = ShippedDeck(blue, 1);
            run.MaxLP = 20;
            run.Faction = c.RunFaction;
            data.P1VersusDeckData = ShippedDeck(blue, 47);
            data.P2VersusDeckData = ShippedDeck(blue, 48);
            blue.Battle->TestMainCharacterFaction = c.SceneFaction;
            blue.Battle->_playerDeckID = {0, 1};
            // Comes after the settings above, since they decide what the setup loads.
            blue.Battle->Setup();
            const SynergyManager* synergies = blue.Battle->GetSynergyManager();
            ASSERT_NE(synergies, nullptr);
            // The manager exists in every mode; whether a deck was loaded shows only in its tags.
            EXPECT_EQ(!synergies->UniqueTags().empty(), c.Loaded);
        }
        Shutdown(blue);
    }
}

TEST_F(SynergySetupTest, OnlineNeitherClientHasSynergyLevels)
{
    Boot(blue, false);
    // This first boot serves only to look up the shipped decks. The unit lists are copied, so they
    // outlast the shutdown that precedes the online start.
    const auto p1 = ShippedDeck(blue, 47).Units;
    const auto p2 = ShippedDeck(blue, 48).Units;
    Shutdown(blue);
    StartOnline(p1, p2);
    ASSERT_TRUE(WaitForPlaying());
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        // Empty means that no deck was loaded at all; a loaded tag would be listed even at level
        // 0.
        EXPECT_TRUE(client->Battle->GetSynergyManager()->Levels().empty());
    }
}

// The manager answers the start-of-turn barrier at once, inside StartOfTurn; the turn still
// waits until every listener of StartOfTurn has run.
TEST_F(SynergySetupTest, AnAtOnceReportLetsEveryStartOfTurnListenerRunFirst)
{
    SetupLocalVersus(blue);
    std::vector<Phase> seen;
    int endsSeen = 0;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        Manager& m = *blue.Battle;
        // Counts how often the start of the turn is declared over, which the listener below uses
        // to tell whether it ran too late.
        blue.Subscriptions.push_back(m.EndStartOfTurn.Subscribe([&endsSeen] { ++endsSeen; }));
        // Notes the phase at the moment this listener runs. If the end of the start was already
        // announced, it stores Playing whatever the phase is, so the single check on seen[0]
        // catches both ways of being too early.
        blue.Subscriptions.push_back(m.StartOfTurn.Subscribe(
            [&m, &seen, &endsSeen] { seen.push_back(endsSeen == 0 ? m.Phase : Phase::Playing); }));
    }
    ASSERT_TRUE(WaitForPlaying());
    // Guards the access to seen[0], and makes sure the count of ends below belongs to a single
    // start of turn.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0], Phase::Playing) << "the turn began before a listener of its start had run";
    EXPECT_EQ(endsSeen, 1);
}
} // namespace
} // namespace test
