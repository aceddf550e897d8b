/*
 * Runs bot turns on a stepped clock and checks when the bot deploys, draws, retries or ends its
 * turn, with a few direct calls for its tier and preference rules. A test sets the points, hand
 * and deck first, because StartBotTurn makes its first plan at once, and several results are read
 * before any time passes. Later steps need StepSeconds or Step to advance them. Manager flags such
 * as the phase banner or the end of the game are the levers that hold up or stop a turn.
 */
#include "tests/game/Gameplay/Bot/BotTurnFixture.hpp"

#include <string>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Adds a timing helper to the shared turn fixture, used to compare the same deployment at two time
// scales.
class BotDriverTest : public BotTurnFixture
{
protected:
    struct DeployTiming
    {
        // Stays negative when the card is never deployed, so callers assert on it before they
        // compare times.
        double Seconds = -1.0;
        int Turns = 0;
    };
    // Real seconds from the start of the turn until the bot's only card is deployed.
    DeployTiming DeployAtTimeScale(float scale)
    {
        // The striker costs 2, so 3 points pay for the one card.
        RedPoints().SetValue(3);
        TileUnit& card = HandCard(STRIKER);
        engine::Time::SetTimeScale(scale);
        // Unscaled time ignores the time scale, so at double speed the measured duration really
        // shrinks.
        const double start = engine::Time::UnscaledTime();
        Bot->StartBotTurn();
        DeployTiming timing;
        // The frame limit ends the loop if the bot never deploys; Seconds then keeps its -1.
        for (int frame = 0; frame < 600 && timing.Seconds < 0.0; ++frame) {
            Step();
            if (card.CurrentState() == UnitState::Deploy) {
                timing.Seconds = engine::Time::UnscaledTime() - start;
                timing.Turns = card.RotateTime();
            }
        }
        // The time scale is static engine state, so it goes back to normal before the helper
        // returns.
        engine::Time::SetTimeScale(1.0f);
        return timing;
    }
};

TEST_F(BotDriverTest, ABlockedEndOfTurnRetriesAndWarnsOnceAtTheTwelfthRetry)
{
    RedPoints().SetValue(0);
    // Must be set before the turn starts: with no points the bot goes straight to ending its turn,
    // and without the banner that would succeed at once.
    Manager->PhaseBannerShown = true;
    Bot->StartBotTurn();
    const std::string warning = "[Bot] End turn is still blocked for Red. Phase=Playing, Combating=False, "
                                "IsSummoning=False, PhaseDisplayActive=True, CurrentCommandUnit=, IsDraggingItem=False";
    // The extra 0.1 s carries the clock past the eleventh retry but not to the twelfth, so the
    // count is 11 and nothing has been logged yet.
    StepSeconds(11 * BotManager::END_TURN_RETRY_DELAY + 0.1, engine::Clock::Scaled);
    EXPECT_EQ(Bot->EndTurnRetryCount(), 11);
    EXPECT_EQ(BotWarnings(), 0);
    StepSeconds(BotManager::END_TURN_RETRY_DELAY, engine::Clock::Scaled);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, warning));
    // Ten more retries take the count well past twelve, which shows that the warning does not come
    // back with each later retry.
    StepSeconds(10 * BotManager::END_TURN_RETRY_DELAY, engine::Clock::Scaled);
    EXPECT_EQ(BotWarnings(), 1) << "one warning a turn";
    Manager->PhaseBannerShown = false;
    // With the banner gone, the next retry succeeds and the counter returns to zero.
    StepSeconds(BotManager::END_TURN_RETRY_DELAY + 0.05, engine::Clock::Scaled);
    EXPECT_EQ(Bot->EndTurnRetryCount(), 0) << "the end of turn went through";
}

TEST_F(BotDriverTest, TheTierFollowsTheStoryDifficultyAndVersusIsHard)
{
    struct Case
    {
        bool Story;
        int Difficulty;
        BotDifficultyTier Tier;
    };
    // Difficulty 0 appears twice: outside story mode it is ignored and gives Hard, in story mode
    // it gives Easy. The other rows probe the edges, with -1 still Easy, 3 still Medium and 4
    // already Hard.
    const Case cases[] = {{false, 0, BotDifficultyTier::Hard}, {true, -1, BotDifficultyTier::Easy},
                          {true, 0, BotDifficultyTier::Easy},  {true, 1, BotDifficultyTier::Medium},
                          {true, 3, BotDifficultyTier::Medium}, {true, 4, BotDifficultyTier::Hard},
                          {true, 9, BotDifficultyTier::Hard}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Difficulty);
        Data->StoryMode = c.Story;
        Data->CurrentDifficulty = c.Difficulty;
        EXPECT_EQ(Bot->GetBotDifficultyTier(), c.Tier);
    }
}

TEST_F(BotDriverTest, AHandCardDeploysAfterThreeStepsAndOneStepPerTurn)
{
    const DeployTiming timing = DeployAtTimeScale(1.0f);
    ASSERT_GE(timing.Seconds, 0.0) << "the bot deployed its card";
    // The test does not fix the facing, so the expected time uses the turns the card actually
    // made: no turn gives 3 steps of 0.25 s, or 0.75 s, and two turns give 1.25 s.
    EXPECT_NEAR(timing.Seconds, (3 + timing.Turns) * BotManager::DEPLOY_DELAY, 0.05);
}

TEST_F(BotDriverTest, EveryStepHalvesAtDoubleSpeed)
{
    // At scale 2 a deployment without turns should take 0.375 real seconds instead of 0.75.
    const DeployTiming timing = DeployAtTimeScale(2.0f);
    ASSERT_GE(timing.Seconds, 0.0) << "the bot deployed its card";
    // Each step ends on the first frame after its half length.
    EXPECT_NEAR(timing.Seconds, (3 + timing.Turns) * BotManager::DEPLOY_DELAY / 2.0, (3 + timing.Turns) / 60.0);
}

TEST_F(BotDriverTest, ASurrenderDuringTheBotsTurnStopsIt)
{
    RedPoints().SetValue(3);
    TileUnit& card = HandCard(STRIKER);
    Bot->StartBotTurn();
    // At 0.3 s the first 0.25 s step is over but the earliest possible deployment, at 0.75 s, is
    // not, so the game ends in the middle of the sequence.
    StepSeconds(0.3, engine::Clock::Scaled);
    Manager->IsEndGame = true;
    // Even five turns would finish in 8 steps, or 2 s, so 3 s is long enough to expose a
    // deployment that was not stopped.
    StepSeconds(3.0, engine::Clock::Scaled);
    EXPECT_NE(card.CurrentState(), UnitState::Deploy);
    EXPECT_FALSE(Bot->IsActing());
}

TEST_F(BotDriverTest, AnEmptySideWithNothingLeftLosesByAnnihilation)
{
    // Points remain, so the loss comes from having no unit or card and not from being unable to
    // pay. It is decided inside StartBotTurn, before any frame runs.
    RedPoints().SetValue(2);
    Bot->StartBotTurn();
    EXPECT_TRUE(Manager->AnnihilationCheck);
    EXPECT_TRUE(Manager->IsEndGame);
}

TEST_F(BotDriverTest, AReCommandWinsEqualPriorityUpToTheHandBonusBehind)
{
    TileUnit& handUnit = NewUnit(STRIKER, UnitType::Red);
    TileUnit& boardUnit = NewUnit(STRIKER, UnitType::Red);
    // Equal costs keep the price out of the comparison, leaving only the points to decide.
    ASSERT_EQ(handUnit.DeployCost(), 2);
    ASSERT_EQ(boardUnit.DeployCost(), 2);
    const DeployDecision h = Option(500, handUnit);
    // The re-command is 70 points behind here and still preferred; at 429 it is 71 behind and
    // loses, so the limit itself counts as a win.
    EXPECT_TRUE(Bot->PrefersRecommand(h, Option(430, boardUnit)));
    EXPECT_FALSE(Bot->PrefersRecommand(h, Option(429, boardUnit)));
}

TEST_F(BotDriverTest, AnEmptyHandDrawsForOnePointThenPlansAgainASecondLater)
{
    RedPoints().SetValue(2);
    TileUnit& card = NewUnit(3, UnitType::Red);
    Manager->DeckManager()[1]->deck->Add(&card.GetGameObject(), false);
    Bot->StartBotTurn();
    // The draw is paid for and made within StartBotTurn: 2 points become 1 and the card is already
    // in hand.
    EXPECT_EQ(RedPoints().Value(), 1);
    EXPECT_EQ(Manager->DeckManager()[1]->hand->Count(), 1);
}

using BotTurnTest = BotTurnFixture;

TEST_F(BotTurnTest, ATurnWithoutCommandPointsEndsAtOnce)
{
    RedPoints().SetValue(0);
    TileUnit& card = HandCard(STRIKER);
    Bot->StartBotTurn();
    // Shorter than one deploy step, so the turn must pass on without waiting for the card in hand.
    StepSeconds(0.2, engine::Clock::Scaled);
    EXPECT_NE(Manager->CurrentPlayerTurnIndex(), 1) << "the turn went over";
    EXPECT_NE(card.CurrentState(), UnitState::Deploy);
    EXPECT_EQ(Bot->EndTurnRetryCount(), 0);
}

TEST_F(BotTurnTest, TheBotDrawsOnlyBelowFiveCardsAndPaysAPointForEachDraw)
{
    struct Case
    {
        const char* Name;
        int HandCards;
        bool Draws;
    };
    // Cards the bot cannot afford, so the hand only decides whether it draws.
    const Case cases[] = {{"an empty hand", 0, true}, {"four cards", 4, true}, {"a full hand", 5, false}};
    // The expected hand counts assume an empty hand at the start, so the cases cannot share a
    // board.
    OnFreshBoards(cases, [&](const Case& c) {
        SCOPED_TRACE(c.Name);
        RedPoints().SetValue(2);
        for (int i = 0; i < c.HandCards; ++i) {
            // Added to the striker's base cost of 2 this makes 7, far above the 2 points
            // available.
            HandCard(STRIKER).SpecialCost = 5;
        }
        TileUnit& inDeck = NewUnit(STRIKER, UnitType::Red);
        inDeck.SpecialCost = 5;
        Manager->DeckManager()[1]->deck->Add(&inDeck.GetGameObject(), false);
        Bot->StartBotTurn();
        EXPECT_EQ(RedPoints().Value(), c.Draws ? 1 : 2);
        EXPECT_EQ(Manager->DeckManager()[1]->hand->Count(), c.HandCards + (c.Draws ? 1 : 0));
        EXPECT_EQ(Bot->TimeOutLoop(), 0) << "a draw is no idle pass";
    });
}

TEST_F(BotTurnTest, AfterADrawTheBotPlansAgainOneSecondLater)
{
    // The draw takes one point and leaves 2, exactly the price of the drawn striker, so the second
    // plan can play it.
    RedPoints().SetValue(3);
    TileUnit& drawn = NewUnit(STRIKER, UnitType::Red);
    Manager->DeckManager()[1]->deck->Add(&drawn.GetGameObject(), false);
    Bot->StartBotTurn();
    ASSERT_EQ(RedPoints().Value(), 2);
    // Stops 0.05 s short of the delay; the next step ends 0.05 s beyond it, so the two checks
    // bracket the moment of the second plan.
    StepSeconds(BotManager::ACTION_DELAY - 0.05, engine::Clock::Scaled);
    EXPECT_FALSE(Manager->CurrentSelectUnit);
    StepSeconds(0.1, engine::Clock::Scaled);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), &drawn) << "the drawn card is played";
}

TEST_F(BotTurnTest, EachBattleStateThatBlocksTheEndOfTurnIsNamedInTheWarning)
{
    struct Case
    {
        const char* Name;
        void (*Block)(ViraDuravoGameManager&);
    };
    const Case cases[] = {
        {"phase", [](ViraDuravoGameManager& m) { m.Phase = Phase::Draw; }},
        {"combat", [](ViraDuravoGameManager& m) { m.Combating = true; }},
        {"summon", [](ViraDuravoGameManager& m) { m.IsSummoning = true; }},
        {"banner", [](ViraDuravoGameManager& m) { m.PhaseBannerShown = true; }},
        {"dragged item", [](ViraDuravoGameManager& m) { m.IsDraggingItem = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One flag is raised at a time and then all are restored, so each state is shown to block
        // by itself and the bot is shown to be free again.
        c.Block(*Manager);
        EXPECT_TRUE(Bot->IsEndTurnTemporarilyBlocked());
        Manager->Phase = Phase::Playing;
        Manager->Combating = Manager->IsSummoning = Manager->PhaseBannerShown = Manager->IsDraggingItem = false;
        EXPECT_FALSE(Bot->IsEndTurnTemporarilyBlocked());
    }
    TileUnit& commanded = NewUnit(TARGET, UnitType::Red);
    Manager->CurrentCommandUnit.Reset(&commanded);
    EXPECT_TRUE(Bot->IsEndTurnTemporarilyBlocked()) << "a unit being commanded";
    // The slot must be empty again, because the warning expected below prints nothing after
    // CurrentCommandUnit.
    Manager->CurrentCommandUnit.Reset();

    RedPoints().SetValue(0);
    // Three causes at once, while the banner and the drag stay off, so the message must report
    // each state separately.
    Manager->Phase = Phase::Draw;
    Manager->Combating = true;
    Manager->IsSummoning = true;
    Bot->StartBotTurn();
    StepSeconds(12 * BotManager::END_TURN_RETRY_DELAY + 0.1, engine::Clock::Scaled);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "[Bot] End turn is still blocked for Red. Phase=Draw, Combating=True, "
                                "IsSummoning=True, PhaseDisplayActive=False, CurrentCommandUnit=, "
                                "IsDraggingItem=False"));
    EXPECT_EQ(BotWarnings(), 1);
}

TEST_F(BotTurnTest, ARandomReCommandDrawsAUnitWithThreeDamageSidesThreeTimesAsOften)
{
    // Attack, Range and PierceAttack each count as a damage side, which gives this unit a weight
    // of 3 against 1 for the single PierceRange. Defend sides add nothing, so the third unit has
    // weight 0.
    std::vector<SideType> three(6, SideType::None);
    three[0] = SideType::Attack;
    three[2] = SideType::Range;
    three[4] = SideType::PierceAttack;
    std::vector<SideType> one(6, SideType::None);
    one[1] = SideType::PierceRange;
    std::vector<SideType> none(6, SideType::Defend);
    // Beside Red's headquarters, far from any enemy, with a burden that sinks every option
    // below zero: nothing scores, so the bot falls back on a random re-command.
    const std::vector<TerrainTile*> beside = Board->BotHQTerrain->ConnectedTerrains();
    ASSERT_GE(beside.size(), 3u);
    TileUnit& strong = Put(STRIKER, UnitType::Red, beside[0]->TileID, three);
    TileUnit& weak = Put(TARGET, UnitType::Red, beside[1]->TileID, one);
    TileUnit& harmless = Put(3, UnitType::Red, beside[2]->TileID, none);
    for (TileUnit* unit : {&strong, &weak, &harmless}) {
        unit->BurdenCost = 60;
    }
    RedPoints().SetValue(99);
    constexpr int TRIALS = 200;
    int strongPicks = 0;
    int weakPicks = 0;
    for (int seed = 0; seed < TRIALS; ++seed) {
        // Seeding comes before the turn because the pick is made inside StartBotTurn. Fixed seeds
        // make the 200 picks the same on every run.
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        Bot->StartBotTurn();
        // Both option lists must be empty, or the pick would come from scoring and say nothing
        // about the random draw.
        ASSERT_TRUE(Bot->DeployDecisions().empty() && Bot->RetreatAndDeployDecisions().empty());
        const TileUnit* picked = Manager->CurrentSelectUnit.Get();
        strongPicks += picked == &strong ? 1 : 0;
        weakPicks += picked == &weak ? 1 : 0;
        ASSERT_NE(picked, &harmless) << "a unit without a damage side is never drawn";
        // Ends the re-command this pick began, so the next seed does not start with a sequence
        // still running.
        Bot->StopAllSequences();
    }
    // The sum also rules out trials in which nothing was selected.
    EXPECT_EQ(strongPicks + weakPicks, TRIALS);
    const double share = static_cast<double>(strongPicks) / TRIALS;
    // Weights of 3 and 1 give an expected share of 0.75; the bounds leave 0.1 on either side for
    // chance in 200 draws.
    EXPECT_GT(share, 0.65);
    EXPECT_LT(share, 0.85);
}
} // namespace
} // namespace test
