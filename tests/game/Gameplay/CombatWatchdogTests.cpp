#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "game/Gameplay/CombatStateWatchdog.hpp"

#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// The watchdog's recovery warnings written so far.
int RecoveriesIn(const engine::LogCapture& logs)
{
    int count = 0;
    for (const auto& message : logs.Messages(engine::LogLevel::Warning)) {
        count += message.starts_with("[CombatStateWatchdog] auto-recover:") ? 1 : 0;
    }
    return count;
}

// An idle battle whose busy state a row sets by hand; a watchdog of the test's own is
// ticked at chosen times of the scaled clock, so no frame runs unless a row asks.
class CombatWatchdogTest : public IdleBattleFixture
{
protected:
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        finished = Board->OnCalculateAttackFinished.Subscribe([this] { ++finishedCount; });
    }

    // A unit waiting on a free tile as a summon does before its turn in the queue.
    TileUnit& Waiting(int tileId)
    {
        TileUnit& unit = NewUnit(2, UnitType::Blue);
        TerrainTile* tile = Board->GetTile(tileId);
        tile->SetUnit(&unit);
        tile->Commanding = true;
        unit.SetCurrentTerrain(tile);
        unit.SetCurrentState(UnitState::Commanding);
        return unit;
    }

    int Recoveries() { return RecoveriesIn(Logs()); }

    CombatStateWatchdog watchdog;
    engine::Subscription finished;
    int finishedCount = 0;
};

class CombatWatchdogCaseTest;
using Arrangement = std::function<void(CombatWatchdogCaseTest&)>;

struct Outcome
{
    bool Recovers;
    int Finished;
    bool Combating;
    int Queue;
};

constexpr Outcome STILL_BUSY{false, 0, true, 0};
constexpr Outcome FINISHED{true, 1, false, 0};

struct WatchCase
{
    const char* Name;
    Arrangement Arrange;
    // Times of the scaled clock of the ticks after the first one at 0.
    std::vector<double> Ticks;
    // Applied just before the last tick, when set.
    Arrangement LastFrameChange;
    Outcome Expected;
};

class CombatWatchdogCaseTest : public CombatWatchdogTest, public ::testing::WithParamInterface<WatchCase>
{
public:
    ViraDuravoGameManager& Battle() { return *Manager; }
    TerrainManager& Tiles() { return *Board; }
    TileUnit& WaitingUnit() { return Waiting(20); }
    TileUnit& OffBoardUnit() { return NewUnit(2, UnitType::Blue); }
    void Busy(bool summoning)
    {
        Manager->Combating = true;
        Manager->IsSummoning = summoning;
    }
};

TEST_P(CombatWatchdogCaseTest, RecoversOnlyAStateThatStoodStillFor12Seconds)
{
    const WatchCase& row = GetParam();
    row.Arrange(*this);
    watchdog.Tick(*Manager, 0.0);
    for (std::size_t i = 0; i < row.Ticks.size(); ++i) {
        if (i + 1 == row.Ticks.size() && row.LastFrameChange) {
            row.LastFrameChange(*this);
        }
        watchdog.Tick(*Manager, row.Ticks[i]);
    }
    EXPECT_EQ(Recoveries(), row.Expected.Recovers ? 1 : 0);
    EXPECT_EQ(finishedCount, row.Expected.Finished);
    EXPECT_EQ(Manager->Combating, row.Expected.Combating);
    EXPECT_EQ(static_cast<int>(Manager->SummonQueue.size()), row.Expected.Queue);
    if (row.Expected.Recovers) {
        EXPECT_FALSE(Manager->IsSummoning);
        EXPECT_FALSE(Board->CalculateAttackRunning);
        EXPECT_EQ(Manager->PendingSummonSetupCount, 0);
        EXPECT_FALSE(Manager->DeathDuringDeployPending);
        EXPECT_EQ(watchdog.StuckTimer(), 0.0f);
    }
}

using F = CombatWatchdogCaseTest;
const Arrangement COMBATING = [](F& f) { f.Busy(false); };
const Arrangement SUMMONING = [](F& f) { f.Busy(true); };
const Arrangement ENDED = [](F& f) {
    f.Busy(false);
    f.Battle().IsEndGame = true;
};
const Arrangement COMMANDING = [](F& f) {
    f.Busy(false);
    f.Battle().CurrentCommandUnit.Reset(&f.OffBoardUnit());
};
const Arrangement DRAGGING = [](F& f) {
    f.Busy(false);
    f.Battle().IsDraggingItem = true;
};
const Arrangement LOST_CALCULATION = [](F& f) {
    f.Busy(false);
    f.Tiles().CalculateAttackRunning = true;
    f.Battle().DeathDuringDeployPending = true;
};
const Arrangement LEAKED_COUNT = [](F& f) {
    f.Battle().IsSummoning = true;
    f.Battle().PendingSummonSetupCount = 2;
};
const Arrangement QUEUE_OF_GONE_UNITS = [](F& f) {
    f.Busy(true);
    f.Battle().SummonQueue.emplace_back(&f.OffBoardUnit()); // never reached a tile
    TileUnit& dead = f.WaitingUnit();
    dead.ModifyDamageToken(dead.TotalHP(), true);
    f.Battle().SummonQueue.emplace_back(&dead);
};
const Arrangement QUEUE_WITH_A_LIVE_UNIT = [](F& f) {
    f.Busy(true);
    f.Battle().SummonQueue.emplace_back(&f.OffBoardUnit());
    f.Battle().SummonQueue.emplace_back(&f.WaitingUnit());
};
const Arrangement POP_UP = [](F& f) { f.Battle().NotifyAbility(UnitType::Blue, "", "Desc", false); };
const Arrangement CALCULATION = [](F& f) { f.Tiles().CalculateAttackRunning = true; };
const Arrangement SET_UP = [](F& f) { f.Battle().PendingSummonSetupCount = 1; };
const Arrangement SUMMONING_STOPS = [](F& f) { f.Battle().IsSummoning = false; };
const Arrangement QUEUE_GROWS = [](F& f) { f.Battle().SummonQueue.emplace_back(&f.WaitingUnit()); };
const std::vector<double> TWELVE = {12.0};
const std::vector<double> LONG = {30.0};
const std::vector<double> TWO_HALVES = {11.0, 22.0};

INSTANTIATE_TEST_SUITE_P(
    Cases, CombatWatchdogCaseTest,
    ::testing::Values(WatchCase{"StillFor11_9Seconds", COMBATING, {11.9}, nullptr, STILL_BUSY},
                      WatchCase{"StillFor12Seconds", COMBATING, TWELVE, nullptr, FINISHED},
                      WatchCase{"StillOverManyFrames", COMBATING, {4.0, 8.0, 12.0}, nullptr, FINISHED},
                      WatchCase{"Idle", [](F&) {}, LONG, nullptr, {false, 0, false, 0}},
                      WatchCase{"BattleOver", ENDED, LONG, nullptr, STILL_BUSY},
                      // Holds: the clock stays at 0 however long they last.
                      WatchCase{"CommandedUnitHolds", COMMANDING, LONG, nullptr, STILL_BUSY},
                      WatchCase{"DragHolds", DRAGGING, LONG, nullptr, STILL_BUSY},
                      // A change of the watched state restarts the clock.
                      WatchCase{"PopUpShown", COMBATING, TWO_HALVES, POP_UP, STILL_BUSY},
                      WatchCase{"CalculationStarts", COMBATING, TWO_HALVES, CALCULATION, STILL_BUSY},
                      WatchCase{"SummonSetUpBegins", COMBATING, TWO_HALVES, SET_UP, STILL_BUSY},
                      WatchCase{"SummoningStops", SUMMONING, TWO_HALVES, SUMMONING_STOPS, STILL_BUSY},
                      WatchCase{"QueueGrows", SUMMONING, TWO_HALVES, QUEUE_GROWS, {false, 0, true, 1}},
                      // Recoveries; a live queue entry restarts the summon step instead of finishing.
                      WatchCase{"LostCalculation", LOST_CALCULATION, TWELVE, nullptr, FINISHED},
                      WatchCase{"LeakedSetUpCount", LEAKED_COUNT, TWELVE, nullptr, FINISHED},
                      WatchCase{"QueueOfGoneUnits", QUEUE_OF_GONE_UNITS, TWELVE, nullptr, FINISHED},
                      WatchCase{
                          "QueueWithALiveUnit", QUEUE_WITH_A_LIVE_UNIT, TWELVE, nullptr, {true, 0, true, 1}}),
    [](const auto& test) { return std::string(test.param.Name); });

// The frame update runs the watchdog: a combat stuck 12 s of game time finishes, and the
// restarted summon step deploys a surviving queue entry before the combat ends.
TEST_F(CombatWatchdogTest, TheFrameUpdateRecoversAndTheRestartedSummonStepDeploys)
{
    Manager->Combating = true;
    Manager->IsSummoning = true;
    TileUnit& survivor = Waiting(20);
    Manager->SummonQueue.emplace_back(&survivor);
    StepSeconds(11.8, engine::Clock::Scaled);
    EXPECT_EQ(Recoveries(), 0);
    StepSeconds(0.3, engine::Clock::Scaled);
    EXPECT_EQ(Recoveries(), 1);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "[CombatStateWatchdog] auto-recover: Combating=True, IsSummoning=True, "
                                "SummonQueue=1. Forcing finish."));
    EXPECT_EQ(finishedCount, 0);
    StepSeconds(6.0, engine::Clock::Scaled);
    EXPECT_TRUE(Manager->SummonQueue.empty());
    EXPECT_EQ(survivor.CurrentState(), UnitState::Deploy);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(Manager->Combating);
    EXPECT_FALSE(Manager->IsSummoning);
    EXPECT_EQ(Recoveries(), 1);
}

// A deployment whose resolution is lost part-way (its board was switched off and on):
// the watchdog stops what is left of it and frees the battle.
TEST_F(CombatWatchdogTest, ALostResolutionIsStoppedAndFinished)
{
    TileUnit& unit = NewUnit(4, UnitType::Blue);
    TerrainTile* tile = Board->GetTile(18);
    tile->SetUnit(&unit);
    unit.SetCurrentTerrain(tile);
    unit.SetCurrentState(UnitState::Deploy);
    Manager->Combating = true;
    tile->Deploy(false);
    Step();
    Board->GetGameObject().SetActive(false);
    Board->GetGameObject().SetActive(true);
    ASSERT_TRUE(Board->CalculateAttackRunning);
    ASSERT_TRUE(unit.IsActor);
    StepSeconds(12.5, engine::Clock::Scaled);
    EXPECT_EQ(Recoveries(), 1);
    EXPECT_FALSE(Board->CalculateAttackRunning);
    EXPECT_FALSE(Manager->Combating);
    EXPECT_FALSE(unit.IsActor);
    EXPECT_EQ(finishedCount, 1);
}

// Blue (the master) and Red in an online battle of two shipped versus decks.
class OnlineWatchdogTest : public BattleFlowFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        StartOnlineWithShippedDecks();
        ASSERT_TRUE(WaitForPlaying());
    }

    // Both clients lose the end of the same combat.
    void StuckOn(std::initializer_list<Client*> clients)
    {
        for (Client* client : clients) {
            engine::Engine::ActiveScope scope(*client->Engine);
            client->Battle->Combating = true;
        }
    }

    int Recoveries() { return RecoveriesIn(Logs()); }
};

// On either player's turn the master's watchdog alone decides, and every client recovers alike.
TEST_P(OnlineWatchdogTest, TheMastersRecoveryReachesBothClientsAndTheyAgree)
{
    if (GetParam()) {
        {
            engine::Engine::ActiveScope scope(*blue.Engine);
            blue.Battle->Combat();
        }
        ASSERT_TRUE(
            StepUntil([](Client& c) { return ReadyToAct(c) && c.Battle->CurrentPlayerTurnIndex() == 1; }));
    }
    StuckOn({&blue, &red});
    StepSeconds(11.5f);
    EXPECT_EQ(Recoveries(), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(Recoveries(), 2);
    for (Client* client : {&blue, &red}) {
        EXPECT_FALSE(client->Battle->Combating);
    }
    EXPECT_EQ(StateOf(blue), StateOf(red));
    StepSeconds(13.0f);
    EXPECT_EQ(Recoveries(), 2);
}

INSTANTIATE_TEST_SUITE_P(Turns, OnlineWatchdogTest, ::testing::Values(false, true),
                         [](const auto& test) { return std::string(test.param ? "RedsTurn" : "BluesTurn"); });

TEST_F(OnlineWatchdogTest, TheOtherClientNeitherWatchesNorAcceptsAForgedRecovery)
{
    constexpr const char* IGNORED = "Ignored a battle apply call that is not from the master client";
    StuckOn({&red});
    StepSeconds(13.0f);
    EXPECT_TRUE(red.Battle->Combating);
    EXPECT_FALSE(Logs().Contains(engine::LogLevel::Warning, IGNORED)); // Red sent nothing
    StuckOn({&blue});
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        red.Battle->GetView().SendRpc("RPC_ApplyCombatStateRecovery", engine::net::RpcTarget::All, {7});
    }
    Step(10);
    EXPECT_EQ(Recoveries(), 0);
    EXPECT_TRUE(blue.Battle->Combating);
    EXPECT_TRUE(red.Battle->Combating);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, IGNORED));
}

} // namespace
} // namespace test
