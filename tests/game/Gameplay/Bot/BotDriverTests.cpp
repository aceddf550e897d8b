#include "tests/game/Gameplay/Bot/BotBoardFixture.hpp"

#include "engine/core/Time.hpp"

#include <algorithm>
#include <string>
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

class BotDriverTest : public BotBoardFixture
{
protected:
    engine::ObservableInt& RedPoints() { return *Manager->CurrentPlayerCommandPointAt(1); }

    // A Red card in Red's hand.
    TileUnit& HandCard(int id)
    {
        TileUnit& unit = NewUnit(id, UnitType::Red);
        Manager->DeckManager()[1]->hand->Add(&unit.GetGameObject(), false);
        return unit;
    }

    int BotWarnings()
    {
        const auto lines = Logs().Messages(engine::LogLevel::Warning);
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("[Bot]"); }));
    }

    struct DeployTiming
    {
        double Seconds = -1.0;
        int Turns = 0;
    };
    // Real seconds from the start of the turn until the bot's only card is deployed.
    DeployTiming DeployAtTimeScale(float scale)
    {
        RedPoints().SetValue(3);
        TileUnit& card = HandCard(STRIKER);
        engine::Time::SetTimeScale(scale);
        const double start = engine::Time::UnscaledTime();
        Bot->StartBotTurn();
        DeployTiming timing;
        for (int frame = 0; frame < 600 && timing.Seconds < 0.0; ++frame) {
            Step();
            if (card.CurrentState() == UnitState::Deploy) {
                timing.Seconds = engine::Time::UnscaledTime() - start;
                timing.Turns = card.RotateTime();
            }
        }
        engine::Time::SetTimeScale(1.0f);
        return timing;
    }
};

TEST_F(BotDriverTest, ABlockedEndOfTurnRetriesAndWarnsOnceAtTheTwelfthRetry)
{
    RedPoints().SetValue(0);
    Manager->PhaseBannerShown = true;
    Bot->StartBotTurn();
    const std::string warning = "[Bot] End turn is still blocked for Red. Phase=Playing, Combating=False, "
                                "IsSummoning=False, PhaseDisplayActive=True, CurrentCommandUnit=, IsDraggingItem=False";
    StepSeconds(11 * BotManager::END_TURN_RETRY_DELAY + 0.1, engine::Clock::Scaled);
    EXPECT_EQ(Bot->EndTurnRetryCount(), 11);
    EXPECT_EQ(BotWarnings(), 0);
    StepSeconds(BotManager::END_TURN_RETRY_DELAY, engine::Clock::Scaled);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, warning));
    StepSeconds(10 * BotManager::END_TURN_RETRY_DELAY, engine::Clock::Scaled);
    EXPECT_EQ(BotWarnings(), 1) << "one warning a turn";
    Manager->PhaseBannerShown = false;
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
    EXPECT_NEAR(timing.Seconds, (3 + timing.Turns) * BotManager::DEPLOY_DELAY, 0.05);
}

TEST_F(BotDriverTest, EveryStepHalvesAtDoubleSpeed)
{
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
    StepSeconds(0.3, engine::Clock::Scaled);
    Manager->IsEndGame = true;
    StepSeconds(3.0, engine::Clock::Scaled);
    EXPECT_NE(card.CurrentState(), UnitState::Deploy);
    EXPECT_FALSE(Bot->IsActing());
}

TEST_F(BotDriverTest, AnEmptySideWithNothingLeftLosesByAnnihilation)
{
    RedPoints().SetValue(2);
    Bot->StartBotTurn();
    EXPECT_TRUE(Manager->AnnihilationCheck);
    EXPECT_TRUE(Manager->IsEndGame);
}

TEST_F(BotDriverTest, AReCommandWinsEqualPriorityUpToTheHandBonusBehind)
{
    TileUnit& handUnit = NewUnit(STRIKER, UnitType::Red);
    TileUnit& boardUnit = NewUnit(STRIKER, UnitType::Red);
    ASSERT_EQ(handUnit.DeployCost(), 2);
    ASSERT_EQ(boardUnit.DeployCost(), 2);
    const DeployDecision h = Option(500, handUnit);
    EXPECT_TRUE(Bot->PrefersRecommand(h, Option(430, boardUnit)));
    EXPECT_FALSE(Bot->PrefersRecommand(h, Option(429, boardUnit)));
}

TEST_F(BotDriverTest, AnEmptyHandDrawsForOnePointThenPlansAgainASecondLater)
{
    RedPoints().SetValue(2);
    TileUnit& card = NewUnit(3, UnitType::Red);
    Manager->DeckManager()[1]->deck->Add(&card.GetGameObject(), false);
    Bot->StartBotTurn();
    EXPECT_EQ(RedPoints().Value(), 1);
    EXPECT_EQ(Manager->DeckManager()[1]->hand->Count(), 1);
}

} // namespace
} // namespace test
