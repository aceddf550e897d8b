/*
 * Exercises the turn rules of a battle through its manager: the test bodies set points, sins, life
 * or units directly, end a turn or step the engine, then read back the resulting values.
 * Everything runs on one client, blue, where index 0 is Blue and index 1 is Red. Direct calls are
 * made inside an active engine scope, and the tests that need frames to pass release the
 * long-lived scope before stepping. A single ChangeTurn settles income, refills and sin effects at
 * once, while the start-of-turn flow, with its barrier, needs stepped frames.
 */
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

class BattleTurnsTest : public BattleFlowFixture
{
protected:
    // The order matters: the local versus game has to exist before its engine can be made active
    // and its battle manager fetched into m.
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        SetupLocalVersus(blue);
        scope = std::make_unique<engine::Engine::ActiveScope>(*blue.Engine);
        m = blue.Battle;
    }

    void TearDown() override
    {
        // Released before the base teardown, so the scope does not outlive the engine it refers
        // to. Resetting an already empty scope is harmless, which lets a test drop it early.
        scope.reset();
        BattleFlowFixture::TearDown();
    }

    // Gives a side a sin whose catalogue entry has the parameter at its level.
    void GiveSin(int playerIndex, SinAbility ability, int param, int level = 1)
    {
        // The parameter goes into the slot matching the level, and a level other than 1 or 2
        // leaves both slots 0. The catalogue entry stays when a test later clears the side's sins.
        blue.Data->AvailableSin.push_back(Sin{static_cast<int>(ability), SinPath::Greed, "S", "", "", ability,
                                              0, level == 1 ? param : 0, level == 2 ? param : 0, false});
        // Works on a copy, because SetSins replaces the whole list and the sins already held must
        // be kept. The explicit vector also gives both branches the same type.
        auto sins = playerIndex == 0 ? std::vector<Sin>(m->BlueSins()) : m->RedSins();
        // The held sin carries zeros for both parameters, so an effect of the expected size shows
        // that the value was read from the catalogue.
        sins.push_back(
            Sin{static_cast<int>(ability), SinPath::Greed, "S", "", "", ability, level, 0, 0, false});
        m->SetSins(playerIndex, sins);
    }

    // Income is what the side's next turn builds on; spendable is what it has left in the current
    // one.
    void SetPoints(int index, int income, int spendable)
    {
        m->PlayerCommandPoint()[static_cast<std::size_t>(index)]->SetValue(income);
        m->CurrentPlayerCommandPoint()[static_cast<std::size_t>(index)]->SetValue(spendable);
    }

    // Ends the turn of a side at once.
    void EndTurnOf(int index)
    {
        // Forces the side to be the current one, so the result does not depend on who the seed let
        // begin.
        m->SetCurrentPlayerTurnIndex(index);
        m->ChangeTurn();
    }

    // The id is a position in UnitList and must lie within it. The unit belongs to a new scene
    // object and is neither in a hand nor on a tile yet.
    TileUnit& NewUnit(int id, UnitType faction)
    {
        auto& unit = blue.Engine->ActiveScene().CreateObject("Unit").AddComponent<TileUnit>();
        unit.Setup(*m, *blue.Board);
        unit.CreateUnit(*blue.Data->UnitList[static_cast<std::size_t>(id)], faction, false);
        return unit;
    }

    // Links unit and tile in both directions before deploying, so the board and the unit agree on
    // the position. The tile id must exist on the board.
    void PlaceOnBoard(TileUnit& unit, int tileId)
    {
        TerrainTile* tile = blue.Board->GetTile(tileId);
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        unit.SetCurrentState(UnitState::Deploy);
        tile->Deploy(false);
    }

    std::unique_ptr<engine::Engine::ActiveScope> scope;
    // Not owned; fetched again by each SetUp, so a battle rebuilt within a test gets a fresh
    // pointer.
    Manager* m = nullptr;
};

// Ending is the side whose turn ends. Income, bonus and expectation belong to the other side, 1 -
// Ending, whose turn begins.
struct IncomeCase
{
    const char* Name;
    int Ending;
    int Income;
    int Bonus;
    bool StoryThreat3;
    int ExpectedIncome;
};

TEST_F(BattleTurnsTest, IncomeGrowsByOneUpToTheSidesCeiling)
{
    // The expected value is the smaller of income + 1 and the ceiling. The ceiling is 7, plus any
    // bonus, or 9 for Red at story threat 3: 7 with a bonus of 1 gives 8, while 9 at threat 3
    // stays 9.
    const IncomeCase cases[] = {
        {"below the ceiling", 1, 3, 0, false, 4},
        {"at the ceiling of 7", 1, 7, 0, false, 7},
        {"a bonus raises the ceiling", 1, 7, 1, false, 8},
        {"Red at threat 3 grows to 9", 0, 8, 0, true, 9},
        {"Red at threat 3 stops at 9", 0, 9, 0, true, 9},
        {"Red below threat 3 stops at 7", 0, 7, 0, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int next = 1 - c.Ending;
        // Story mode and threat are written for each row, so a threat 3 row cannot raise the
        // ceiling of the next one.
        blue.Data->StoryMode = c.StoryThreat3;
        blue.Data->CurrentSession.ThreatLevel.SetValue(c.StoryThreat3 ? 3 : 0);
        // Spendable points start at 0, so matching the income afterwards proves a refill.
        SetPoints(next, c.Income, 0);
        m->SetPlayerBonusCommandPoint(next, c.Bonus);
        EndTurnOf(c.Ending);
        EXPECT_EQ(m->CurrentPlayerTurnIndex(), next);
        EXPECT_EQ(m->PlayerCommandPoint()[static_cast<std::size_t>(next)]->Value(), c.ExpectedIncome);
        EXPECT_EQ(m->CurrentPlayerCommandPoint()[static_cast<std::size_t>(next)]->Value(), c.ExpectedIncome)
            << "spendable points are refilled to the income";
        m->SetPlayerBonusCommandPoint(next, 0);
    }
}

TEST_F(BattleTurnsTest, TurnChangeAdvancesCounterTimeAndRemembersUnspentPoints)
{
    const int turn = m->TurnCount();
    SetPoints(0, 5, 3);
    EndTurnOf(0);
    EXPECT_EQ(m->TurnCount(), turn + 1);
    EXPECT_EQ(m->CurrentGameTime(), GameTime::Midday);
    EXPECT_EQ(m->LastTurnUnspentCP(0), 3);
    // No frame has been stepped, so the change stops at the transition with the start-of-turn flow
    // still pending.
    EXPECT_EQ(m->Phase, Phase::Transition);
    EXPECT_TRUE(m->IsWaitingForTurnStartFlow());
}

struct SinCase
{
    const char* Name;
    SinAbility Ability;
    int Holder;
    int Param;
};

// The blocks share one battle, so each clears the sins it gave; a leftover one would alter the
// totals of later blocks.
TEST_F(BattleTurnsTest, TurnSinsActWithTheirCatalogueParameter)
{
    {
        SCOPED_TRACE("GrudgeKeeper: the same side plays again and the count restarts");
        GiveSin(0, SinAbility::GrudgeKeeper, 2);
        // A count of 2 reaches the parameter, so Blue keeps the turn and the count drops to 0. The
        // count of 1 set further down falls short, and the turn passes to Red.
        m->DeathWishCount[0]->SetValue(2);
        EndTurnOf(0);
        EXPECT_EQ(m->CurrentPlayerTurnIndex(), 0);
        EXPECT_EQ(m->DeathWishCount[0]->Value(), 0);
        m->DeathWishCount[0]->SetValue(1);
        EndTurnOf(0);
        EXPECT_EQ(m->CurrentPlayerTurnIndex(), 1);
        m->SetSins(0, {});
    }
    {
        SCOPED_TRACE("CalmRejuvenation heals by the unspent points times the parameter, up to the ceiling");
        GiveSin(1, SinAbility::CalmRejuvenation, 2);
        m->PlayerLP()[1]->SetValue(20);
        // Two unspent points times 2 heal 4, from 20 to 24. Nine unspent points would heal 18 and
        // give 42, which is held to the maximum.
        SetPoints(1, 5, 2);
        EndTurnOf(1);
        EXPECT_EQ(m->PlayerLP()[1]->Value(), 24);
        SetPoints(1, 5, 9);
        EndTurnOf(1);
        EXPECT_EQ(m->PlayerLP()[1]->Value(), m->MaxPlayerLP()[1]);
        m->SetSins(1, {});
    }
    {
        SCOPED_TRACE("SlumberingWill keeps up to the parameter of last turn's unspent points");
        GiveSin(0, SinAbility::SlumberingWill, 2);
        SetPoints(0, 4, 5);
        EndTurnOf(0);
        // Clears the spendable points after the 5 unspent ones were remembered. Blue's next turn
        // then has 4 + 1 income plus 2 kept, the parameter capping the 5.
        SetPoints(0, 4, 0);
        EndTurnOf(1);
        EXPECT_EQ(m->CurrentPlayerCommandPoint()[0]->Value(), 5 + 2);
        SetPoints(0, 4, 0);
        EndTurnOf(0);
        EndTurnOf(1);
        EXPECT_EQ(m->CurrentPlayerCommandPoint()[0]->Value(), 5) << "nothing left unspent, nothing kept";
        m->SetSins(0, {});
    }
    {
        SCOPED_TRACE(
            "LingeringMomentum adds income above the ceiling on every turn divisible by the parameter");
        GiveSin(0, SinAbility::LingeringMomentum, 2);
        SetPoints(0, 7, 0);
        // Leaves the count odd, so that ending Red's turn makes it even and divisible by 2. Income
        // is put back to 7 after each extra turn, so the final 8 is the ceiling plus one from the
        // sin.
        while (m->TurnCount() % 2 != 1) {
            EndTurnOf(0);
            SetPoints(0, 7, 0);
        }
        EndTurnOf(1);
        EXPECT_EQ(m->PlayerCommandPoint()[0]->Value(), 8);
        m->SetSins(0, {});
    }
}

TEST_F(BattleTurnsTest, StartOfTurnSinsOfTheSideWhoseTurnBegins)
{
    auto& redHand = *m->PlayerHand()[1];
    {
        SCOPED_TRACE("JealousRestraint draws the parameter's cards into an empty hand, then the turn's draw");
        GiveSin(1, SinAbility::JealousRestraint, 2);
        ASSERT_EQ(redHand.Count(), 0);
        // Red's empty hand gets 2 cards from the sin and 1 from the turn's draw, making 3. On its
        // next turn the hand is not empty, so it gains just 1.
        EndTurnOf(0);
        EXPECT_EQ(redHand.Count(), 3);
        EndTurnOf(1);
        EndTurnOf(0);
        EXPECT_EQ(redHand.Count(), 4) << "a hand that is not empty only gets the turn's draw";
        m->SetSins(1, {});
    }
    {
        SCOPED_TRACE("GreedyReserves pays for a full hand, which skips the turn's draw");
        GiveSin(1, SinAbility::GreedyReserves, 3);
        // Builds on the 4 cards left by the block above; Red must hold 5, a full hand, before its
        // turn begins.
        m->DrawCard(2);
        ASSERT_EQ(redHand.Count(), 5);
        SetPoints(1, 2, 0);
        EndTurnOf(0);
        // Income grows from 2 to 3 and the sin adds 3.
        EXPECT_EQ(m->CurrentPlayerCommandPoint()[1]->Value(), 3 + 3);
        EXPECT_EQ(redHand.Count(), 5);
        m->SetSins(1, {});
    }
    {
        SCOPED_TRACE("OverwhelmingMight pays the side with more units on the board");
        GiveSin(0, SinAbility::OverwhelmingMight, 2);
        auto& unit = NewUnit(8, UnitType::Blue);
        // One unit is enough for Blue to outnumber Red, so the refill of 4 gains the parameter's
        // 2.
        PlaceOnBoard(unit, blue.Board->PlayableTile().front()->TileID);
        SetPoints(0, 3, 0);
        EndTurnOf(1);
        EXPECT_EQ(m->CurrentPlayerCommandPoint()[0]->Value(), 4 + 2);
        m->SetSins(0, {});
    }
}

TEST_F(BattleTurnsTest, EnviousSurgeGoesOnceToTheSideThatMovesSecond)
{
    GiveSin(1, SinAbility::EnviousSurge, 2);
    // The two values use different codes: a FirstFactionPlay of 1 corresponds to turn index 0,
    // Blue. Red must move second here, so the other outcome skips the test.
    ASSERT_EQ(m->FirstFactionPlay() == 1, m->CurrentPlayerTurnIndex() == 0);
    if (m->FirstFactionPlay() != 1) {
        GTEST_SKIP() << "the seed gave Red the first turn";
    }
    SetPoints(1, 3, 0);
    EndTurnOf(0);
    EXPECT_EQ(m->CurrentPlayerCommandPoint()[1]->Value(), 4 + 2);
    EndTurnOf(1);
    // Restores the same starting points, so the missing 2 in the second result can come only from
    // the sin not paying again.
    SetPoints(1, 3, 0);
    EndTurnOf(0);
    EXPECT_EQ(m->CurrentPlayerCommandPoint()[1]->Value(), 4) << "once per battle";
}

TEST_F(BattleTurnsTest, KillCountersArmWrathfulExecutionAtItsParameter)
{
    GiveSin(0, SinAbility::WrathfulExecution, 3);
    m->AddKillingSpree(UnitType::Blue);
    m->AddKillingSpree(UnitType::Blue);
    EXPECT_FALSE(m->WrathfulExecution()[0]);
    m->AddKillingSpree(UnitType::Blue);
    EXPECT_TRUE(m->WrathfulExecution()[0]);
    // Arming restarts the sin's own count, while the killing spree total carries on at 3.
    EXPECT_EQ(m->WrathfulExecutionCount[0]->Value(), 0);
    EXPECT_EQ(m->KillingSpree[0]->Value(), 3);
    // The Green kill must not reach Red's total, which would otherwise be 2 after the next call.
    m->AddKillingSpree(UnitType::Green);
    m->AddKillingSpree(UnitType::Red);
    EXPECT_EQ(m->KillingSpree[1]->Value(), 1);
    EXPECT_FALSE(m->WrathfulExecution()[1]);
}

TEST_F(BattleTurnsTest, EnvyAndSlothUnitsAreTrackedUntilTheyLeave)
{
    auto& envy = NewUnit(124, UnitType::Red);
    auto& sloth = NewUnit(122, UnitType::Red);
    auto& plain = NewUnit(8, UnitType::Red);
    // A plain unit is drawn first to show that drawing alone does not start the tracking.
    m->HandleOnDrawACard(plain, UnitType::Red);
    EXPECT_FALSE(m->IsEnvyTracked(UnitType::Red));
    m->HandleOnDrawACard(envy, UnitType::Red);
    EXPECT_TRUE(m->IsEnvyTracked(UnitType::Red));
    const int hp = envy.PermanentAbiBonusHP();
    m->ActiveEnvyAbility(2, 0);
    EXPECT_EQ(envy.PermanentAbiBonusHP(), hp + 2);
    PlaceOnBoard(sloth, blue.Board->PlayableTile().front()->TileID);
    m->HandleOnUnitDeploy(sloth, UnitType::Red);
    EXPECT_TRUE(m->IsSlothDeployed(UnitType::Red));
    // Removal takes the same list number that NewUnit was given, not the unit itself.
    m->CheckToRemoveTmpUnit(122, UnitType::Red);
    m->CheckToRemoveTmpUnit(124, UnitType::Red);
    EXPECT_FALSE(m->IsSlothDeployed(UnitType::Red));
    EXPECT_FALSE(m->IsEnvyTracked(UnitType::Red));
}

TEST_F(BattleTurnsTest, TimeOfDayOverADayRaisesOneEventPerStepAndSwitchesTheLight)
{
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
    const std::pair<engine::Event<>*, const char*> all[] = {
        {&m->OnMorning, "Morning"}, {&m->OnMidDay, "Midday"},     {&m->OnNoon, "Noon"},
        {&m->OnNight, "Night"},     {&m->OnMidNight, "Midnight"}, {&m->OnLateNight, "LateNight"}};
    for (const auto& [event, name] : all) {
        // The name is captured by an initialiser because a structured binding cannot be captured
        // directly in C++17; the copied pointer also outlives the loop variable. The vector holds
        // the subscriptions while time advances.
        subscriptions.push_back(event->Subscribe([&events, name = name] { events.emplace_back(name); }));
    }
    blue.Data->StoryMode = true;
    Session& run = blue.Data->CurrentSession;
    // Set directly, without raising an event, so the first recorded event is Midday. Six steps
    // then come back round to Morning and add one day.
    run.CurrentGameTime = GameTime::Morning;
    const int day = run.GameDateTime.Day;
    std::vector<float> light;
    for (int i = 0; i < 6; ++i) {
        m->ProgressTime();
        light.push_back(m->LightTimeShift());
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"Midday", "Noon", "Night", "Midnight", "LateNight", "Morning"}));
    EXPECT_EQ(light, (std::vector<float>{0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(run.CurrentGameTime, GameTime::Morning);
    EXPECT_EQ(run.GameDateTime.Day, day + 1);

    events.clear();
    // Jumps from Morning past Midday and Noon, which must stay silent.
    m->InstantChangeTime(GameTime::Night);
    EXPECT_EQ(events, (std::vector<std::string>{"Night"})) << "no events for the skipped times";
    EXPECT_EQ(run.CurrentGameTime, GameTime::Night);
    EXPECT_FALSE(m->IsCurrentTimeDaytime());
    m->ForceUpdateLight();
    EXPECT_TRUE(m->LightingAnimator().IsTriggerSet("ForceNight"));
    EXPECT_FALSE(m->LightingAnimator().IsTriggerSet("ForceDay"));
}

// --- the start-of-turn barrier

TEST_F(BattleTurnsTest, BarrierWaitsForEveryHandlerOnceAndIgnoresDuplicateAndStrayReports)
{
    // The addresses of these two variables, not their values, identify the handlers.
    const int first = 1;
    const int second = 2;
    // The scene's own handlers, the tiles among them, report at once on a board without turn work.
    const int sceneHandlers = m->maxHandleStartOfTurnCount();
    m->RegisMaxHandleStartOfTurnCount(&first);
    m->RegisMaxHandleStartOfTurnCount(&second);
    m->RegisMaxHandleStartOfTurnCount(&second);
    EXPECT_EQ(m->maxHandleStartOfTurnCount(), sceneHandlers + 2) << "a handler registers once";
    m->OnHandleStartOfTurnEnd(&first); // before any start of turn: not counted
    int starts = 0;
    auto subscription = m->StartOfTurn.Subscribe([&starts] { ++starts; });
    // The scope is dropped so that frames can be stepped until the start of turn is raised, and
    // taken again for the direct reports.
    scope.reset();
    ASSERT_TRUE(StepUntil([&starts](Client&) { return starts == 1; }));
    scope = std::make_unique<engine::Engine::ActiveScope>(*blue.Engine);
    // Had the early report from the first handler been counted, this would be one higher.
    EXPECT_EQ(m->currentHandleStartOfTurnCount(), sceneHandlers);
    m->OnHandleStartOfTurnEnd(&first);
    m->OnHandleStartOfTurnEnd(&first);
    EXPECT_EQ(m->currentHandleStartOfTurnCount(), sceneHandlers + 1) << "a double report counts once";
    scope.reset();
    StepSeconds(2.0f);
    EXPECT_EQ(blue.Battle->Phase, Phase::FirstDraw) << "the turn waits for the late handler";
    {
        engine::Engine::ActiveScope late(*blue.Engine);
        blue.Battle->OnHandleStartOfTurnEnd(&second);
    }
    // The last report completes the count, and the flow moves on once frames are stepped.
    Step(2);
    EXPECT_EQ(blue.Battle->Phase, Phase::Playing);
    scope = std::make_unique<engine::Engine::ActiveScope>(*blue.Engine);
    m->OnHandleStartOfTurnEnd(&second); // after the barrier closed: ignored
    EXPECT_EQ(m->Phase, Phase::Playing);
}

TEST_F(BattleTurnsTest, BarrierCompletesWhenTheLastMissingHandlerLeaves)
{
    const int staying = 1;
    const int leaving = 2;
    m->RegisMaxHandleStartOfTurnCount(&staying);
    m->RegisMaxHandleStartOfTurnCount(&leaving);
    // Captured by reference, so the address reported is the one registered; a copy would have its
    // own address and count as a stray.
    auto subscription = m->StartOfTurn.Subscribe([this, &staying] { m->OnHandleStartOfTurnEnd(&staying); });
    scope.reset();
    StepSeconds(4.0f);
    EXPECT_EQ(blue.Battle->Phase, Phase::FirstDraw);
    {
        engine::Engine::ActiveScope leave(*blue.Engine);
        // Nobody reports here: removing the missing handler lowers the required count to what has
        // already been reported.
        blue.Battle->UnregisMaxHandleStartOfTurnCount(&leaving);
    }
    Step(2);
    EXPECT_EQ(blue.Battle->Phase, Phase::Playing);
}

TEST_F(BattleTurnsTest, FirstHandThenTheFirstPlayersExtraCardThenPlaying)
{
    scope.reset();
    ASSERT_TRUE(WaitForPlaying());
    engine::Engine::ActiveScope again(*blue.Engine);
    const auto first = static_cast<std::size_t>(m->CurrentPlayerTurnIndex());
    // Both sides start with 3 cards and the first player draws 1 more, leaving 6 of 10 in that
    // deck.
    EXPECT_EQ(m->PlayerHand()[first]->Count(), 4);
    EXPECT_EQ(m->PlayerHand()[1 - first]->Count(), 3);
    EXPECT_EQ(m->PlayerDeckCount()[first]->Value(), 10 - 4);
    EXPECT_TRUE(m->EndTurnButtonInteractable);
}

TEST_F(BattleTurnsTest, LifePointsEndTheBattleOnceAndStopTheTurnFlow)
{
    int ends = 0;
    auto subscription = m->OnBattleEnd.Subscribe([&ends](int) { ++ends; });
    m->PlayerLP()[1]->SetValue(0);
    m->CheckLP();
    // Result codes used in these tests: 0 is a win for Blue, 1 a draw and 2 a win for Red.
    EXPECT_EQ(m->LastBattleResult(), 0);
    // With both sides at 0 a fresh evaluation would give a draw, so a result still at 0 shows that
    // the second check changed nothing.
    m->PlayerLP()[0]->SetValue(0);
    m->CheckLP();
    EXPECT_EQ(m->LastBattleResult(), 0) << "the first result stands";
    EXPECT_EQ(ends, 1);
    m->ChangeTurn();
    EXPECT_NE(m->Phase, Phase::Transition) << "no turn change after the end";
}

TEST_F(BattleTurnsTest, CheckDuringCombatWaitsForTheCombatToEnd)
{
    m->Combating = true;
    m->PlayerLP()[0]->SetValue(0);
    m->PlayerLP()[1]->SetValue(0);
    m->CheckLP();
    EXPECT_FALSE(m->IsEndGame);
    m->Combating = false;
    // The check put off during combat is made when the attack calculation finishes, with no
    // further CheckLP call from the test.
    blue.Board->OnCalculateAttackFinished.Raise();
    EXPECT_EQ(m->LastBattleResult(), 1) << "both at 0 is a draw";
}

TEST_F(BattleTurnsTest, ASideWithNothingLeftLosesBeforeItsTurnStarts)
{
    // Red goes first and Blue second, on a new battle, because a battle that has ended cannot be
    // used again.
    for (const int side : {1, 0}) {
        SCOPED_TRACE(side == 0 ? "Blue" : "Red");
        auto& deck = *m->DeckManager()[static_cast<std::size_t>(side)]->deck;
        deck.RemoveAll();
        // The deck counter is a separate value and is set to match the emptied deck; the hand is
        // emptied too, so the side has nothing left.
        m->PlayerDeckCount()[static_cast<std::size_t>(side)]->SetValue(0);
        m->PlayerHand()[static_cast<std::size_t>(side)]->RemoveAll();
        int starts = 0;
        auto subscription = m->StartOfTurn.Subscribe([&starts] { ++starts; });
        EndTurnOf(1 - side);
        EXPECT_TRUE(m->IsEndGame);
        EXPECT_EQ(m->LastBattleResult(), side == 0 ? 2 : 0);
        scope.reset();
        StepSeconds(3.0f);
        scope = std::make_unique<engine::Engine::ActiveScope>(*blue.Engine);
        EXPECT_EQ(starts, 0) << "no start of turn after the end";
        // Released before the battle it listens to is torn down.
        subscription.Reset();
        if (side == 1) {
            scope.reset();
            // Rebuilds the fixture between the two sides. The framework's own TearDown later pairs
            // with this second SetUp.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(BattleTurnsTest, AllPassedEndsTheRoundByTheDominatedTiles)
{
    scope.reset();
    ASSERT_TRUE(WaitForPlaying());
    engine::Engine::ActiveScope again(*blue.Engine);
    m->Pass();
    const int after = m->CurrentPlayerTurnIndex();
    // Made before any frame is stepped, so the turn change from the first pass is still under way
    // and this one must not count for the other side.
    m->Pass();
    EXPECT_EQ(m->CurrentPlayerTurnIndex(), after) << "a second pass in the same turn change does nothing";
    EXPECT_TRUE(StepUntil(ReadyToAct));
    // Once the other side can act, its pass is the second valid one in a row and closes the round.
    m->Pass();
    EXPECT_EQ(m->Phase, Phase::EndRound);
    EXPECT_TRUE(StepUntil([](Client& c) { return c.Battle->IsEndGame; }, 4.0f));
    EXPECT_EQ(m->LastBattleResult(), 1) << "a headquarters tile each is a draw";
}

} // namespace
} // namespace test
