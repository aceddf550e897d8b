// What the end of a battle and a retry give back to the run: life points, the played mark
// of the map node and the calendar of the fight's entry.

#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/InMemorySave.hpp"

#include "engine/prefs/PrefsStore.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"
#include "game/Common/VeskSaveManager.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int NODE = 4;
// The number at the end is the node id, so it must change together with NODE.
constexpr const char* NODE_KEY = "NODE_PLAYED_4";

// An idle story battle on an empty board, with an in-memory save file.
class BattleEndRunTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        Save = &InMemorySave::AddManager(Engine().ActiveScene());
        Vesk::BattleSceneConfig scene;
        scene.Layout = BoardLayout::MakeHexagon(3);
        // One entry per terrain type in enum order, so that an index into the list equals the
        // type's value.
        for (int type = 0; type < TERRAIN_TYPE_COUNT; ++type) {
            TerrainData data;
            data.Type = static_cast<TerrainType>(type);
            scene.Locations.push_back(data);
        }
        Vesk::BuildBattleScene(Engine().ActiveScene(), scene);
        Manager = Engine().FindObjectOfType<ViraDuravoGameManager>(true);
        Manager->TestVersusMode = true; // keeps the turn flow from starting
        // The manager starts up in this step, so the flag has to be set before it. It is cleared
        // afterwards so that BattleEnd and Retry see the mode the test chooses.
        Step();
        Manager->TestVersusMode = false;
        Requests =
            Manager->OnSceneRequested.Subscribe([this](const std::string& name) { Scenes.push_back(name); });
        auto& run = Data->CurrentSession;
        run.MaxLP = 15;
        // Six of fifteen, so a refill and an untouched value give different results.
        run.CurrentLP.SetValue(6);
        run.CurrentNodeID = NODE;
    }

    InMemorySave Memory;
    Vesk::Common::VeskSaveManager* Save = nullptr;
    std::vector<std::string> Scenes;
    // Declared after Scenes and so destroyed before it, since the handler writes into that list.
    engine::Subscription Requests;
};

// Story, Tutorial and Result are the input, with Result 0 for a win, 1 for a draw and 2 for a
// loss. LP and Played are what the run must show afterwards.
struct EndCase
{
    const char* Name;
    bool Story;
    bool Tutorial;
    int Result;
    int LP;
    bool Played;
};

class BattleEndByResultTest : public BattleEndRunTest, public ::testing::WithParamInterface<EndCase>
{};

// A story battle outside the tutorial refills the life points whatever the result, while the node
// is marked on a win or a draw but not on a loss. Tutorial and versus battles leave the run as it
// was.
TEST_P(BattleEndByResultTest, RefillsLifePointsAndMarksTheNode)
{
    const EndCase& c = GetParam();
    Data->StoryMode = c.Story;
    Manager->IsTutorialScene = c.Tutorial;
    Manager->BattleEnd(c.Result);
    ASSERT_EQ(Manager->LastBattleResult(), c.Result);
    EXPECT_EQ(Data->CurrentSession.CurrentLP.Value(), c.LP);
    EXPECT_EQ(Data->CurrentSession.MaxLP, 15);
    // Looks for the key itself, so an unplayed node must have no entry at all, not just a zero.
    EXPECT_EQ(Save->HasKey(NODE_KEY), c.Played);
    if (c.Played) {
        EXPECT_EQ(Save->GetInt(NODE_KEY, 0), 1);
    }
}

// The run stands at 6 of 15 life points on node 4.
INSTANTIATE_TEST_SUITE_P(Results, BattleEndByResultTest,
                         ::testing::Values(EndCase{"StoryWin", true, false, 0, 15, true},
                                           EndCase{"StoryDraw", true, false, 1, 15, true},
                                           EndCase{"StoryLoss", true, false, 2, 15, false},
                                           EndCase{"TutorialWin", true, true, 0, 6, false},
                                           EndCase{"TutorialLoss", true, true, 2, 6, false},
                                           EndCase{"VersusWin", false, false, 0, 6, false},
                                           EndCase{"VersusLoss", false, false, 2, 6, false}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return param.param.Name; });

TEST_F(BattleEndRunTest, TheNodeMarkReachesTheSaveFile)
{
    Data->StoryMode = true;
    // The test does not save by itself, so BattleEnd has to write the file. The second store
    // shares nothing with the manager but the storage and the passphrase, so a value held just in
    // memory would not be found.
    Manager->BattleEnd(0);
    // What a later start of the game reads back from the written file.
    engine::prefs::PrefsStore reread(std::make_unique<engine::prefs::NullPrefsBackend>(Memory.Storage),
                                     Vesk::Common::VeskSaveManager::Configuration().Passphrase);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt(NODE_KEY, 0), 1);
}

TEST_F(BattleEndRunTest, RetryGoesBackToTheCalendarOfTheFightsEntryAndRecordsTheFightAgain)
{
    Data->StoryMode = true;
    auto& run = Data->CurrentSession;
    run.GameDateTime.Day = 3;
    run.CurrentGameTime = GameTime::Noon;
    DeckData enemy;
    enemy.Units = {2, 3};
    enemy.ManipulateTerrain = TerrainType::GoldMine;
    // The last argument marks a new entry from the map: it numbers the fight and records day 3 at
    // noon as the point a retry returns to.
    run.SetupFight(BattleType::Battle, enemy, DeckData{}, true, Vesk::Core::RewardType::Unit, 5, true);
    const int fight = run.FightId;
    // The battle runs past midnight into the next day.
    for (int turn = 0; turn < 5; ++turn) {
        run.ProgressGameTime();
    }
    ASSERT_EQ(run.GameDateTime.Day, 4);
    Manager->BattleEnd(2);
    // Retry turns the calendar back from day 4 and sets up the same enemy, terrain and reward
    // again, without counting a new fight.
    Manager->Retry();
    EXPECT_EQ(run.GameDateTime.Day, 3);
    EXPECT_EQ(run.CurrentGameTime, GameTime::Noon);
    EXPECT_EQ(run.RetryCount, 1);
    EXPECT_EQ(run.FightId, fight) << "a retry is the same fight";
    EXPECT_EQ(run.NextBattleType, BattleType::Battle);
    EXPECT_EQ(run.NextBattleEnemyDeck.Units, enemy.Units);
    EXPECT_EQ(run.NextBattleTerrainManipulator, TerrainType::GoldMine);
    EXPECT_TRUE(run.EndOfGame);
    EXPECT_EQ(run.RewardTypeInQueue, Vesk::Core::RewardType::Unit);
    EXPECT_EQ(run.RewardValueInQueue, 5);
    // Exactly one request is expected, so ending the battle must not have asked for a scene of its
    // own.
    EXPECT_EQ(Scenes, std::vector<std::string>{"Battle"});
}

TEST_F(BattleEndRunTest, RetryWithoutASnapshotKeepsTheCalendarAndVersusRetryTouchesNoRun)
{
    auto& run = Data->CurrentSession;
    // Without a snapshot Retry has nothing to go back to, so day 9 at night must stay.
    run.ClearBattleEntryDateTimeSnapshot();
    run.GameDateTime.Day = 9;
    run.CurrentGameTime = GameTime::Night;
    Data->StoryMode = true;
    Manager->BattleEnd(2);
    Manager->Retry();
    EXPECT_EQ(run.GameDateTime.Day, 9);
    EXPECT_EQ(run.CurrentGameTime, GameTime::Night);

    // Now a snapshot of the night exists and the time moves on to midnight. A retry that restored
    // it in versus mode would show night again and raise the retry count to 2.
    run.CaptureBattleEntryDateTimeSnapshot();
    run.ProgressGameTime();
    Data->StoryMode = false;
    Manager->Retry();
    EXPECT_EQ(run.CurrentGameTime, GameTime::Midnight);
    EXPECT_EQ(run.RetryCount, 1);
}

TEST(SessionFightTest, EnteringFromTheMapNumbersTheFightAndSnapshotsTheCalendar)
{
    Session run;
    run.GameDateTime.Day = 2;
    run.CurrentGameTime = GameTime::Midday;
    run.RewardTypeInQueue = Vesk::Core::RewardType::ConsumableItem;
    run.RewardValueInQueue = 8;
    run.SetupFight(BattleType::Fight, DeckData{}, DeckData{}, false, Vesk::Core::RewardType::None, 0, true);
    EXPECT_EQ(run.FightId, 1);
    EXPECT_TRUE(run.HasBattleEntryDateTimeSnapshot);
    EXPECT_EQ(run.BattleEntryDay, 2);
    EXPECT_EQ(run.BattleEntryGameTime, GameTime::Midday);
    EXPECT_EQ(run.RewardTypeInQueue, Vesk::Core::RewardType::None)
        << "a new fight drops a reward left queued";
    // The 0 passed as the value is not stored: without a reward type the queued value goes back to
    // -1.
    EXPECT_EQ(run.RewardValueInQueue, -1);
    EXPECT_EQ(run.NextBattleTerrainManipulator, TerrainType::None);
    run.GameDateTime.Day = 5;
    run.RewardTypeInQueue = Vesk::Core::RewardType::ConsumableItem;
    run.RewardValueInQueue = 8;
    // With false as the last argument the call is a retry. Fight number, snapshot and queued
    // reward stay, even though the calendar has moved to day 5 and the arguments name no reward.
    run.SetupFight(BattleType::Fight, DeckData{}, DeckData{}, false, Vesk::Core::RewardType::None, 0, false);
    EXPECT_EQ(run.FightId, 1);
    EXPECT_EQ(run.BattleEntryDay, 2) << "a retry keeps the first snapshot";
    EXPECT_EQ(run.RewardTypeInQueue, Vesk::Core::RewardType::ConsumableItem) << "and the queued reward";
    EXPECT_EQ(run.RewardValueInQueue, 8);
}

// The change is added to the maximum and the current points are set to the result, so 15 - 3 gives
// 12 of 12. A change of 0 still refills from 1 to 15.
TEST(SessionFightTest, ChangingMaxLifePointsRefillsThem)
{
    const std::vector<std::tuple<int, int, int>> cases = {{15, 0, 15}, {15, 5, 20}, {15, -3, 12}};
    for (const auto& [max, change, expected] : cases) {
        Session run;
        run.MaxLP = max;
        run.CurrentLP.SetValue(1);
        run.SetupMaxLP(change);
        EXPECT_EQ(run.MaxLP, expected);
        EXPECT_EQ(run.CurrentLP.Value(), expected);
    }
}

} // namespace
} // namespace test
