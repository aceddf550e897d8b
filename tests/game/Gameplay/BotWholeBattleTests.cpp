#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "engine/core/Time.hpp"

#include <gmock/gmock.h>

namespace test {
namespace {

// Whole battles of the shipped decks with the battle's red bot playing Red and the
// whole-battle script playing Blue, at each story tier and in versus against the bot.
class BotWholeBattleTest : public BattleFlowFixture, public ::testing::WithParamInterface<int>
{
protected:
    static constexpr std::uint32_t SEEDS = 6;

    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        BattleFlowFixture::TearDown();
    }

    // Story difficulty of the battle; VERSUS plays local versus against the bot.
    static constexpr int VERSUS = -1;

    void SetupBattle(int difficulty, std::uint32_t seed)
    {
        if (difficulty == VERSUS) {
            SetupLocalVersus(blue, true, 47 + static_cast<int>(seed % 5),
                             47 + static_cast<int>((seed / 5) % 5), seed);
            return;
        }
        Boot(blue, false, seed);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        data.StoryMode = true;
        // A story scene says that a bot plays Red.
        blue.Battle->PlayWithAI = true;
        data.CurrentDifficulty = difficulty;
        Vesk::Gameplay::Session& run = data.CurrentSession;
        run.CurrentDeckData = ShippedDeck(blue, static_cast<int>(seed % 2));
        run.NextBattleEnemyDeck = ShippedDeck(blue, static_cast<int>(1 + seed % 8));
        run.MaxLP = 15;
        blue.Battle->Setup();
    }
};

TEST_P(BotWholeBattleTest, RedBotPlaysItsTierToAResultWithoutAnErrorLine)
{
    const int difficulty = GetParam();
    for (std::uint32_t seed = 1; seed <= SEEDS && !HasFailure(); ++seed) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty) + " seed " + std::to_string(seed));
        SetupBattle(difficulty, seed);
        ScriptedBattle script(*blue.Engine, {blue.Data, blue.Battle, blue.Board, blue.RedBot});
        script.SetRedPlayedByBot(true);
        EXPECT_EQ(script.PlayToTheEnd(seed), "");
        engine::Engine::ActiveScope scope(*blue.Engine);
        EXPECT_TRUE(blue.Battle->IsEndGame);
        EXPECT_NE(blue.Battle->LastBattleResult(), -1);
        EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
        Shutdown(blue);
        Logs().Clear();
    }
}

// Easy, Medium and Hard story tiers, then versus, which always plays Hard.
INSTANTIATE_TEST_SUITE_P(Tiers, BotWholeBattleTest, ::testing::Values(0, 2, 4, -1),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return row.param < 0 ? std::string("Versus")
                                                  : "StoryDifficulty" + std::to_string(row.param);
                         });

} // namespace
} // namespace test
