/*
 * Checks the rules of a session: how story and versus runs start, how sin experience grows and
 * makes a boss due, what purchases cost and when an added item is saved. Most tests boot the game
 * data, put the one shared run into a known state, call a method and look at its effects on the
 * run, the game data, the save keys, the log, the achievements or the number of file writes. Sin
 * definitions and boss events are read from the game data and not from the run, so those tests set
 * up both. Several tests carry one state through successive steps, so the order of their calls
 * matters.
 */
#include "tests/game/Gameplay/SessionFixture.hpp"

#include "engine/core/Random.hpp"

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Gameplay::DeckData;
using Vesk::Gameplay::GameTime;
using Vesk::Gameplay::Session;
using Vesk::Gameplay::Sin;
using Vesk::Gameplay::SinAbility;
using Vesk::Gameplay::SinPath;

// Param is the value for level 1 and UpgradedParam the one for level 2. Level and ID keep their
// defaults, so a test that needs a held level sets it itself.
Sin MakeSin(SinAbility ability, SinPath path, int param, int upgraded)
{
    Sin sin;
    sin.SinName = "Sin_Name_" + std::to_string(static_cast<int>(ability));
    sin.Ability = ability;
    sin.SinPath = path;
    sin.Param = param;
    sin.UpgradedParam = upgraded;
    return sin;
}

// Rows are filled by position and nearly all members are ints, so two swapped numbers still
// compile. The inputs come first, then the expected start values.
struct NewRunCase
{
    const char* Name;
    // The save's JSON, which carries the permanent upgrade levels.
    const char* Save;
    int Difficulty;
    int Faction;
    int Gold, LP, BP, Squad, Bag, Threat;
    // What remains after limiting difficulty to 0 to 6 and faction to 0 to 3.
    int ExpectedDifficulty, ExpectedFaction;
};

class NewRunTest : public SessionFixture, public ::testing::WithParamInterface<NewRunCase>
{};

TEST_P(NewRunTest, StartValuesComeFromTheGameDataAndThePermanentUpgrades)
{
    const NewRunCase& c = GetParam();
    Boot(c.Save);
    data->CurrentDifficulty = c.Difficulty;
    Session& run = Run();
    // Leftovers of an earlier run that a new one must not keep.
    run.Gold.SetValue(77);
    run.Items = {data->AvailableConsumable.at(0)};
    run.SinXP = {1, 1, 1, 1, 1, 1, 1};
    // Deliberately shorter than the seven paths: a new run has to rebuild the list and not just
    // zero the entries it finds.
    run.SinBossFight = {1};
    run.GameDateTime = {9, 4, 103};
    run.CurrentGameTime = GameTime::Night;
    run.WorldIndex = 2;
    run.CurrentNodeID = 5;
    run.LastedNodeID = 4;
    run.RewardValueInQueue = 3;
    // Taken so that the flag has something to lose; it must be false once the new run is set up.
    run.CaptureBattleEntryDateTimeSnapshot();
    DeckData chosen;
    // 9999 is dropped while 0 is a real unit id, and the order chosen is kept, which gives 2, 0,
    // 1.
    chosen.Units = {2, 9999, 0, 1};

    run.SetupSession(chosen, c.Faction);

    EXPECT_EQ(run.Gold.Value(), c.Gold);
    EXPECT_EQ(run.MaxLP, c.LP);
    EXPECT_EQ(run.CurrentLP.Value(), c.LP);
    EXPECT_EQ(run.CurrentBP.Value(), c.BP);
    EXPECT_EQ(run.CurrentSquadSize.Value(), c.Squad);
    EXPECT_EQ(run.CurrentBagSize.Value(), c.Bag);
    EXPECT_EQ(run.ThreatLevel.Value(), c.Threat);
    EXPECT_EQ(data->CurrentDifficulty, c.ExpectedDifficulty);
    EXPECT_EQ(run.Faction, c.ExpectedFaction);
    EXPECT_EQ(run.CurrentDeckData.Units, (std::vector<int>{2, 0, 1}))
        << "ids outside the unit table are left out";
    EXPECT_EQ(run.GameDateTime, Vesk::Gameplay::GameDateTime{});
    EXPECT_EQ(run.CurrentGameTime, GameTime::Morning);
    EXPECT_FALSE(run.HasBattleEntryDateTimeSnapshot);
    EXPECT_EQ(run.WorldIndex, 0);
    EXPECT_EQ(run.CurrentNodeID, 0);
    EXPECT_EQ(run.LastedNodeID, 0);
    EXPECT_TRUE(run.Items.empty());
    EXPECT_EQ(run.SinXP, std::vector<int>(7, 0));
    EXPECT_EQ(run.SinBossFight, std::vector<int>(7, 0));
    // The idle value is -1 and not 0, unlike the other numbers reset here.
    EXPECT_EQ(run.RewardValueInQueue, -1);
    EXPECT_TRUE(data->HaveSession && data->StoryMode && data->PlayWithBot);
    // Rebuilds the whole warning text. The upper limit depends on the value's name: 3 for Faction,
    // 6 for Difficulty.
    const auto warned = [this](const std::string& what, int value, int used) {
        return Logs().Contains(LogLevel::Warning, what + " " + std::to_string(value) + " is outside 0 to " +
                                                      std::to_string(what == "Faction" ? 3 : 6) + "; " +
                                                      std::to_string(used) + " is used");
    };
    // Comparing two booleans checks both directions: a changed value must be logged, and a value
    // within range must not be.
    EXPECT_EQ(warned("Difficulty", c.Difficulty, c.ExpectedDifficulty), c.Difficulty != c.ExpectedDifficulty);
    EXPECT_EQ(warned("Faction", c.Faction, c.ExpectedFaction), c.Faction != c.ExpectedFaction);
}

// Without upgrades a run starts with 1000 gold, 15 life points, 5 blessing points, squad size 10
// and bag size 5. Gold level 2 makes that 1500 and bag level 2 makes it 7. Threat follows the
// limited difficulty: 4 gives 2, and 9, cut to 6, gives 3.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, NewRunTest,
    ::testing::Values(
        NewRunCase{"NoUpgrades", "{}", 0, 0, 1000, 15, 5, 10, 5, 0, 0, 0},
        NewRunCase{
            "EveryUpgrade",
            R"({"IntData":[{"Key":"PERMANENT_GOLD_LEVEL","Value":2},{"Key":"PERMANENT_HP_LEVEL","Value":1},)"
            R"({"Key":"PERMANENT_BP_LEVEL","Value":3},{"Key":"PERMANENT_SQUAD_LEVEL","Value":1},)"
            R"({"Key":"PERMANENT_BAG_LEVEL","Value":2}]})",
            4, 3, 1500, 20, 8, 11, 7, 2, 4, 3},
        NewRunCase{"ClampedDifficultyAndFaction", "{}", 9, 7, 1000, 15, 5, 10, 5, 3, 6, 3},
        NewRunCase{"NegativeDifficultyAndFaction", "{}", -2, -1, 1000, 15, 5, 10, 5, 0, 0, 0}),
    [](const ::testing::TestParamInfo<NewRunCase>& param) { return param.param.Name; });

// The keys sit on both sides of each limit. Nodes 0 and 98 are cleared and 99 stays; the layout
// without a number and layout 9 are cleared, and 10 stays.
TEST_F(SessionFixture, ANewRunClearsPlayedNodesBelowTheSlotCountAndEveryWorldLayout)
{
    Boot(
        R"({"IntData":[{"Key":"NODE_PLAYED_0","Value":1},{"Key":"NODE_PLAYED_98","Value":1},)"
        R"({"Key":"NODE_PLAYED_99","Value":1}],"StringData":[{"Key":"WORLDMAP_LAYOUT_WorldMap","Value":"1"},)"
        R"({"Key":"WORLDMAP_LAYOUT_WorldMap9","Value":"1"},{"Key":"WORLDMAP_LAYOUT_WorldMap10","Value":"1"}]})");
    const int writes = Storage->WriteCount;
    Run().SetupSession(DeckData{}, 1);
    EXPECT_FALSE(save->HasKey("NODE_PLAYED_0"));
    EXPECT_FALSE(save->HasKey("NODE_PLAYED_98"));
    EXPECT_TRUE(save->HasKey("NODE_PLAYED_99"));
    EXPECT_FALSE(save->HasKey("WORLDMAP_LAYOUT_WorldMap"));
    EXPECT_FALSE(save->HasKey("WORLDMAP_LAYOUT_WorldMap9"));
    EXPECT_TRUE(save->HasKey("WORLDMAP_LAYOUT_WorldMap10"));
    EXPECT_GT(Storage->WriteCount, writes) << "the cleared keys reach the file";

    save->SetString("WORLDMAP_LAYOUT_WorldMap3", "1");
    const int before = Storage->WriteCount;
    // Removes the keys from the store only. A caller that wants the change in the file has to save
    // afterwards.
    Session::ClearWorldMapLayoutSave();
    EXPECT_FALSE(save->HasKey("WORLDMAP_LAYOUT_WorldMap3"));
    EXPECT_EQ(Storage->WriteCount, before) << "clearing the layouts alone does not write the file";
}

TEST_F(SessionFixture, OnlyVurorsNewRunResetsHisGrowth)
{
    Boot();
    Session& run = Run();
    for (int faction : {0, 3}) {
        // Set again on each pass, so that the result for faction 3 does not depend on what the
        // pass for faction 0 left behind.
        run.LV = 4;
        run.EXP = 2;
        run.VurorAbilities = {Vesk::Gameplay::VurorAbility{}};
        run.SetupSession(DeckData{}, faction);
        EXPECT_EQ(run.LV, faction == 3 ? 1 : 4) << faction;
        EXPECT_EQ(run.EXP, faction == 3 ? 0 : 2) << faction;
        EXPECT_EQ(run.VurorAbilities.empty(), faction == 3) << faction;
    }
}

TEST_F(SessionFixture, AVersusSessionStartsFromNothingAndSavesNothing)
{
    Boot();
    Session& run = Run();
    // A story run comes first, so the versus set-up has flags and values to drop. Its own file
    // writes happen before the count is taken.
    run.SetupSession(DeckData{}, 2);
    run.CurrentDeckData.Units = {1, 2};
    run.NextBattleEnemyDeck.Units = {3};
    run.SinBossBattleID = 4;
    run.CurrentBlessingID = 5;
    run.GameDateTime.Day = 8;
    const int writes = Storage->WriteCount;
    run.SetupVersusSession();
    EXPECT_FALSE(data->HaveSession || data->StoryMode || data->isDebugMode);
    EXPECT_EQ(run.MaxLP, data->MaxLPVersusMode);
    EXPECT_EQ(run.CurrentLP.Value(), data->MaxLPVersusMode);
    // One sum stands in for four checks, so a failure shows the total and not which value was
    // kept.
    EXPECT_EQ(run.Gold.Value() + run.CurrentBP.Value() + run.CurrentSquadSize.Value() +
                  run.CurrentBagSize.Value(),
              0);
    EXPECT_TRUE(run.CurrentDeckData.Units.empty() && run.NextBattleEnemyDeck.Units.empty());
    EXPECT_EQ(run.SinBossBattleID, -1);
    EXPECT_EQ(run.Faction, 0);
    EXPECT_EQ(run.CurrentBlessingID, 0);
    EXPECT_EQ(run.GameDateTime.Day, 0);
    EXPECT_EQ(Storage->WriteCount, writes);
}

struct SinXPCase
{
    std::vector<int> XP;
    bool HaveNoSin;
    bool HaveAllSin;
};

// Built on the plain gtest base, since both queries are answered from SinXP alone and need no
// booted game data.
class SinQueryTest : public ::testing::TestWithParam<SinXPCase>
{};

// The two answers are not opposites. HaveNoSin turns false only when some path has exactly 1, so
// {2, 3, 5, 2, 2, 9, 2} is both no sin and every sin, and a lone 2 still counts as none.
TEST_P(SinQueryTest, ExperienceOfExactlyOneIsASinAndAllPathsNonZeroIsEverySin)
{
    Session run;
    run.SinXP = GetParam().XP;
    EXPECT_EQ(run.HaveNoSin(), GetParam().HaveNoSin);
    EXPECT_EQ(run.HaveAllSin(), GetParam().HaveAllSin);
}

INSTANTIATE_TEST_SUITE_P(Experience, SinQueryTest,
                         ::testing::Values(SinXPCase{{0, 0, 0, 0, 0, 0, 0}, true, false},
                                           SinXPCase{{0, 2, 0, 0, 0, 0, 0}, true, false},
                                           SinXPCase{{0, 1, 0, 0, 0, 0, 0}, false, false},
                                           SinXPCase{{2, 3, 5, 2, 2, 9, 2}, true, true},
                                           SinXPCase{{1, 3, 5, 2, 2, 9, 2}, false, true}));

TEST_F(SessionFixture, SinExperienceIgnoresBadIndicesAndAmountsAndCountsEveryPathOnceFull)
{
    Boot();
    Session& run = Run();
    // XP is the running total after the step, since the steps act on the same run one after
    // another.
    struct Step
    {
        int Index, Amount;
        std::vector<int> XP;
        std::size_t Achievements;
    };
    // An amount of 0, the indices 7 and -1 and the amount -4 change nothing; only the last step
    // adds, giving path 2 its 3 points.
    const std::vector<Step> steps = {
        {3, 0, {0, 0, 0, 0, 0, 0, 0}, 0},  {7, 1, {0, 0, 0, 0, 0, 0, 0}, 0},
        {-1, 1, {0, 0, 0, 0, 0, 0, 0}, 0}, {2, -4, {0, 0, 0, 0, 0, 0, 0}, 0},
        {2, 3, {0, 0, 3, 0, 0, 0, 0}, 0},
    };
    for (const Step& step : steps) {
        run.AddSinXP(step.Index, step.Amount);
        EXPECT_EQ(run.SinXP, step.XP) << step.Index << "," << step.Amount;
        EXPECT_EQ(Achievements.size(), step.Achievements);
    }
    // Path 2 already has points, so these six calls fill the remaining paths. The achievement
    // comes with the last of them, when no path is left at 0.
    for (int path : {0, 1, 3, 4, 5, 6}) {
        run.AddSinXP(path, 1);
    }
    EXPECT_EQ(Achievements, (std::vector<std::pair<std::string, int>>{{"11", 1}}));
    run.AddSinXP(0, 1);
    run.AddSinXP(0, 0);
    EXPECT_EQ(Achievements.size(), 2U) << "every call that adds counts again; one that adds nothing does not";
}

TEST_F(SessionFixture, SinParametersComeFromTheDefinitionsAndOnlyForLevelsOneAndTwo)
{
    Boot();
    // Two definitions share one ability, and the lookup must stop at the first: 40 and 90, not 1
    // and 2.
    data->AvailableSin = {MakeSin(SinAbility::EternalProfit, SinPath::Greed, 40, 90),
                          MakeSin(SinAbility::EternalProfit, SinPath::Greed, 1, 2)};
    // The held copy carries a different upgraded value, so getting 90 and not 500 for level 2
    // shows that the parameter is read from the catalogue.
    Sin held = data->AvailableSin[0];
    held.Level = 2;
    held.UpgradedParam = 500;
    Run().CurrentSins = {held};
    const std::vector<std::pair<int, int>> levels = {{0, 0}, {1, 40}, {2, 90}, {3, 0}, {-1, 0}};
    for (const auto& [level, param] : levels) {
        EXPECT_EQ(Session::GetSinParam(SinAbility::EternalProfit, level), param) << level;
    }
    EXPECT_EQ(Session::GetSinParam(SinAbility::FirstBlood, 1), 0);
    EXPECT_FALSE(Session::GetSinByAbility(SinAbility::FirstBlood).has_value());
    EXPECT_EQ(Session::GetSinByAbility(SinAbility::EternalProfit)->Param, 40) << "the first definition";
    EXPECT_EQ(Run().GetSinLevel(SinAbility::EternalProfit), 2);
}

TEST_F(SessionFixture, TakingASinCountsTowardsItsPath)
{
    Boot();
    const Sin greed = MakeSin(SinAbility::EternalProfit, SinPath::Greed, 40, 90);
    data->PickableSin = {greed};
    data->AddSin(greed, true);
    data->AddSin(greed, true);
    EXPECT_EQ(Run().SinXP, (std::vector<int>{0, 2, 0, 0, 0, 0, 0}));
    // The second argument decides whether experience is added. Loading a run relies on false here,
    // because the saved experience already includes its sins.
    data->AddSin(greed, false);
    EXPECT_EQ(Run().SinXP[1], 2) << "a sin restored without saving was counted when it was taken";
}

TEST_F(SessionFixture, ABossIsDueOnlyOnAnUnbeatenPathWithEnoughExperienceAndAKnownEvent)
{
    Boot();
    ASSERT_GE(data->AllGameEvent.size(), 3U);
    Session& run = Run();
    // Entry n is the event index for path n. The last entry equals the table's size, one past its
    // end, so path 6 has no valid event.
    data->SinBossEventID = {1, 2, 2, 2, 2, 2, static_cast<int>(data->AllGameEvent.size())};
    run.SinXP = {9, 0, 4, 0, 0, 0, 0};
    run.SinBossFight = {1};
    // Both start at 7, so finding -1 shows that a failed call resets its outputs.
    int sinIndex = 7;
    int eventId = 7;
    EXPECT_FALSE(run.TryGetPendingSinBossEvent(sinIndex, eventId)) << "path 0 is beaten, path 2 is one short";
    EXPECT_EQ(sinIndex, -1);
    EXPECT_EQ(eventId, -1);
    EXPECT_EQ(run.SinBossFight.size(), 7U) << "the list is repaired";

    // Moves path 2 from 4 to 5, the smallest amount that makes a boss due.
    run.SinXP[2] = 5;
    engine::Random::InitState(3);
    // Path 0 has more experience but is beaten, so path 2 is the only candidate and each of the 20
    // draws must return it.
    for (int draw = 0; draw < 20; ++draw) {
        ASSERT_TRUE(run.TryGetPendingSinBossEvent(sinIndex, eventId));
        EXPECT_EQ(sinIndex, 2);
        EXPECT_EQ(eventId, 2);
    }
    run.MarkSinBossBattleDefeated(2);
    // Indices 7 and -1 lie outside the seven paths and must be ignored without writing past the
    // list.
    run.MarkSinBossBattleDefeated(7);
    run.MarkSinBossBattleDefeated(-1);
    EXPECT_EQ(run.SinBossFight, (std::vector<int>{1, 0, 1, 0, 0, 0, 0}));

    run.SinXP = {0, 0, 0, 0, 0, 0, 6};
    EXPECT_FALSE(run.TryGetPendingSinBossEvent(sinIndex, eventId)) << "the boss event lies outside the table";
    EXPECT_EQ(sinIndex, -1);
    // The list now ends before path 6, a different failure from an event index outside the table,
    // and it must be refused as well.
    data->SinBossEventID = {1};
    EXPECT_FALSE(run.TryGetPendingSinBossEvent(sinIndex, eventId)) << "no boss event for the path";
}

TEST_F(SessionFixture, PurchaseCostsGrowWithEachPurchaseAndMarriageIsValoriensOnce)
{
    Boot();
    Session& run = Run();
    struct Case
    {
        int Purchases, LPCost, BPCost;
    };
    // The cost is the base times one more than the purchases made: after 3 of them 50 × 4 = 200
    // and 25 × 4 = 100.
    for (const Case& c : {Case{0, 50, 25}, Case{1, 100, 50}, Case{3, 200, 100}}) {
        run.MaxLPUpgradeTime = c.Purchases;
        run.BPPurchasedTime = c.Purchases;
        EXPECT_EQ(run.ReturnMaxHPUpCost(), c.LPCost);
        EXPECT_EQ(run.ReturnBPPurchaseCost(), c.BPCost);
    }
    struct Marriage
    {
        int Faction, Marriages;
        bool Can;
    };
    // Only faction 0 qualifies, and only while the count is not above 0, so -1 still reads as not
    // yet married.
    for (const Marriage& m : {Marriage{0, 0, true}, Marriage{0, -1, true}, Marriage{0, 1, false},
                              Marriage{1, 0, false}, Marriage{3, 0, false}}) {
        run.Faction = m.Faction;
        run.Marriage = m.Marriages;
        EXPECT_EQ(run.CanReceiveMarriageReward(), m.Can) << m.Faction << "," << m.Marriages;
    }
}

// The test never calls Save. Adding the item writes the run by itself and sets HaveSaved, the flag
// Load requires.
TEST_F(SessionFixture, AnItemAddedToTheInventoryIsSaved)
{
    Boot();
    Session& run = Run();
    run.AddItemToInventory(data->AvailableConsumable.at(1));
    ASSERT_EQ(run.Items.size(), 1U);
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_ITEM_C"), std::to_string(data->AvailableConsumable[1]->ID));
    EXPECT_EQ(save->GetInt("HaveSaved"), 1);
}

} // namespace
} // namespace test
