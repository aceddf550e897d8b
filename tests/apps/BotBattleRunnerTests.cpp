/*
 * Tests battles played by two bots, from the text that names the players to the tally of many
 * battles. The parsing tests start no battle; the others play whole battles through
 * BotBattleRunner or, to look at the two bots, start one in an engine of their own. Comparing two
 * plays relies on a battle being settled by its players and seed.
 */
#include "BotBattleRunner.hpp"
#include "CommandLine.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"

#include <gtest/gtest.h>

namespace {

using Vesk::BotBattleRunner;
using Vesk::BotMatchup;
using Vesk::BotPlayer;

class BotBattleRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    // The fixture puts the console setting back after each test, also after a failed one.
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(BotBattleRunnerTest, MatchupsParseOnlyTwoKnownPlayers)
{
    struct Case
    {
        const char* Text;
        std::optional<BotMatchup> Want;
    };
    // Both halves must be there, no third may follow, and the names are case-sensitive: Hard is
    // not hard.
    const Case cases[] = {
        {"hard:easy", BotMatchup{BotPlayer::Hard, BotPlayer::Easy}},
        {"random:medium", BotMatchup{BotPlayer::Random, BotPlayer::Medium}},
        {"hard", std::nullopt},
        {"hard:", std::nullopt},
        {"hard:easy:easy", std::nullopt},
        {"Hard:easy", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BotBattleRunner::ParseMatchup(c.Text), c.Want) << c.Text;
    }
}

TEST_F(BotBattleRunnerTest, CommandLineTakesTheBattlesAndRefusesWatchWithoutThem)
{
    const auto options =
        Vesk::CommandLine::Parse({"--bot-battles", "12", "--seed", "7", "--matchup", "easy:random"});
    ASSERT_FALSE(options.Error);
    EXPECT_EQ(options.BotBattles, 12);
    EXPECT_EQ(options.BotSeed, 7u);
    EXPECT_EQ(options.Matchup, "easy:random");
    // In turn: watching without battles, a matchup without battles, unknown players, a seed one
    // above the largest 32-bit number (4294967295), and watching while headless.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--watch"}, {"--matchup", "hard:easy"}, {"--bot-battles", "2", "--matchup", "x:y"},
          {"--bot-battles", "2", "--seed", "4294967296"}, {"--bot-battles", "1", "--watch", "--headless"}}) {
        EXPECT_TRUE(Vesk::CommandLine::Parse(bad).Error) << bad.front() << " " << bad.back();
    }
}

// Fast-forward leaves out frames in which only time passes; no battle may notice.
TEST_F(BotBattleRunnerTest, FastClockGivesTheSameBattlesAsEveryFrame)
{
    for (const BotMatchup& players : {BotMatchup{BotPlayer::Hard, BotPlayer::Random},
                                      BotMatchup{BotPlayer::Random, BotPlayer::Random}}) {
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            SCOPED_TRACE(BotBattleRunner::NameOf(players) + " seed " + std::to_string(seed));
            const auto everyFrame = BotBattleRunner::Play(players, seed, false);
            const auto fast = BotBattleRunner::Play(players, seed, true);
            // Two battles that failed alike could also agree, so both must report no failure as
            // well.
            EXPECT_EQ(everyFrame.Failure, "");
            EXPECT_EQ(fast.Failure, "");
            EXPECT_EQ(fast.Fingerprint, everyFrame.Fingerprint);
            EXPECT_EQ(fast.Winner, everyFrame.Winner);
            EXPECT_EQ(fast.Turns, everyFrame.Turns);
        }
    }
}

TEST_F(BotBattleRunnerTest, SidesSwapFromSeedToSeedAndEveryBattleIsCounted)
{
    EXPECT_NE(Vesk::BotBattleReferee::FirstPlaysBlue(1), Vesk::BotBattleReferee::FirstPlaysBlue(2));
    const auto tally = BotBattleRunner::Run({BotPlayer::Random, BotPlayer::Random}, 8, 1);
    EXPECT_EQ(tally.Battles, 8);
    EXPECT_EQ(tally.Failed, 0);
    // Each battle must land in just one of the four counts; one counted twice or dropped would
    // move the sum off 8.
    EXPECT_EQ(tally.Wins[0] + tally.Wins[1] + tally.Draws + tally.Unfinished, 8);
    // Without this, eight battles that all ended unfinished would pass.
    EXPECT_GT(tally.Wins[0] + tally.Wins[1], 0) << BotBattleRunner::Report(tally);
}

// Versus alone would read Hard for every bot; the matchup decides each side's tier, and
// the Blue bot plays Blue's units.
TEST_F(BotBattleRunnerTest, EachBotPlaysItsOwnSideAndTier)
{
    using Vesk::Gameplay::BotDifficultyTier;
    // Seeds 1 and 2 give opposite sides, so Hard is checked once as Blue and once as Red.
    for (std::uint32_t seed = 1; seed <= 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Engine engine;
        const engine::Engine::ActiveScope scope(engine);
        const auto& referee = BotBattleRunner::Start(engine, {BotPlayer::Hard, BotPlayer::Easy}, seed);
        const auto bots = referee.GetGameObject().GetComponents<Vesk::Gameplay::BotManager>();
        // An assert, since the lines below index both entries and must not run with fewer.
        ASSERT_EQ(bots.size(), 2u);
        const bool hardIsBlue = Vesk::BotBattleReferee::FirstPlaysBlue(seed);
        // The referee adds Blue's bot first.
        const auto blueTier = hardIsBlue ? BotDifficultyTier::Hard : BotDifficultyTier::Easy;
        const auto redTier = hardIsBlue ? BotDifficultyTier::Easy : BotDifficultyTier::Hard;
        EXPECT_EQ(bots[0]->GetBotDifficultyTier(), blueTier);
        EXPECT_EQ(bots[1]->GetBotDifficultyTier(), redTier);
        EXPECT_EQ(bots[0]->BotFaction(), Vesk::Gameplay::UnitType::Blue);
        EXPECT_EQ(bots[1]->BotFaction(), Vesk::Gameplay::UnitType::Red);
    }
}

TEST_F(BotBattleRunnerTest, HardBeatsTheRandomPlayerInMoreThanHalfOfFiftySeeds)
{
    const auto tally = BotBattleRunner::Run({BotPlayer::Hard, BotPlayer::Random}, 50, 1);
    EXPECT_EQ(tally.Failed, 0);
    // Wins[0] holds the first player's wins. At least 26 of the 50 are needed, so draws and
    // unfinished battles count against Hard.
    EXPECT_GT(tally.Wins[0], 25) << BotBattleRunner::Report(tally);
}

} // namespace
