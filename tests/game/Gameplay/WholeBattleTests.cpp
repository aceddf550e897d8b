#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "engine/core/Time.hpp"

#include <array>
#include <random>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Whole battles from the shipped decks, both sides played by a simple script through the
// battle manager's public actions, to their end.
class WholeBattleTest : public BattleFlowFixture
{
protected:
    static constexpr int BATTLES_PER_MODE = 15;

    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        BattleFlowFixture::TearDown();
    }

    // What the board and the piles looked like when the result came.
    struct EndState
    {
        int Result = -1;
        int Calls = 0;
        std::array<int, 2> LP{};
        std::array<bool, 2> Passed{};
        std::array<bool, 2> NothingLeft{};
        std::array<int, 3> Dominated{};
        bool RedHasUnits = false;
        bool BlueHeadquartersHit = false;
    };

    void WatchTheEnd(EndState& end)
    {
        blue.Subscriptions.push_back(blue.Battle->OnBattleEnd.Subscribe([this, &end](int result) {
            Manager& m = *blue.Battle;
            end.Result = result;
            ++end.Calls;
            for (std::size_t side = 0; side < 2; ++side) {
                const auto faction = static_cast<UnitType>(side + 1);
                end.LP[side] = m.PlayerLP()[side]->Value();
                end.Passed[side] = m.PlayerPass()[side];
                end.NothingLeft[side] =
                    blue.Board->GetAllAlly(faction).empty() && m.PlayerHand()[side]->Count() == 0 &&
                    m.PlayerDeckCount()[side]->Value() == 0 && m.PlayerDiscardCount()[side]->Value() == 0;
            }
            for (std::size_t faction = 0; faction < 3; ++faction) {
                end.Dominated[faction] = m.CurrentFactionTerrain()[faction]->Value();
            }
            const auto redUnits = blue.Board->GetAllAlly(UnitType::Red);
            end.RedHasUnits = std::any_of(redUnits.begin(), redUnits.end(),
                                          [](TileUnit* unit) { return !unit->IsBuilding; });
            end.BlueHeadquartersHit = m.HeadquartersDamagedBy(UnitType::Blue);
        }));
    }

    // The result the rules give for how the battle ended, seen from Blue; -1 when no ending applies.
    static int ExpectedResult(const EndState& end)
    {
        if (end.LP[0] <= 0 || end.LP[1] <= 0) {
            return end.LP[0] <= 0 && end.LP[1] <= 0 ? 1 : (end.LP[0] <= 0 ? 2 : 0);
        }
        if (end.Passed[0] && end.Passed[1]) {
            const int best = *std::max_element(end.Dominated.begin(), end.Dominated.end());
            const auto holders = std::count(end.Dominated.begin(), end.Dominated.end(), best);
            return holders > 1 ? 1 : (end.Dominated[0] == best ? 0 : 2);
        }
        if (end.NothingLeft[0]) {
            return 2;
        }
        return end.NothingLeft[1] ? 0 : -1;
    }
};

enum class Mode
{
    Story,
    LocalVersus
};

class WholeBattleModeTest : public WholeBattleTest, public ::testing::WithParamInterface<Mode>
{
protected:
    struct RunBefore
    {
        int Gold = 0;
        int Crowns = 0;
    };

    // A story battle of shipped decks (another enemy for each seed) or a local versus one;
    // gives the run's gold and crowns from before the battle.
    RunBefore SetupBattle(Mode mode, std::uint32_t seed, int difficulty, int threat)
    {
        if (mode == Mode::LocalVersus) {
            SetupLocalVersus(blue, false, 47, 48, seed);
            engine::Engine::ActiveScope scope(*blue.Engine);
            return {blue.Data->CurrentSession.Gold.Value(), blue.Data->CurrentSession.TempCrownReward};
        }
        Boot(blue, false, seed);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        data.StoryMode = true;
        data.CurrentDifficulty = difficulty;
        Session& run = data.CurrentSession;
        run.CurrentDeckData = ShippedDeck(blue, static_cast<int>(seed % 2));
        run.NextBattleEnemyDeck = ShippedDeck(blue, static_cast<int>(1 + seed % 8));
        run.ThreatLevel.SetValue(threat);
        run.MaxLP = 15;
        const RunBefore before{run.Gold.Value(), run.TempCrownReward};
        blue.Battle->Setup();
        return before;
    }

    // Sets one battle up, plays it to its end and checks its result and rewards.
    void PlayAndCheck(Mode mode, std::uint32_t seed)
    {
        const int difficulty = static_cast<int>(seed % 3);
        const int threat = static_cast<int>(seed % 4);
        EndState end;
        const RunBefore before = SetupBattle(mode, seed, difficulty, threat);
        engine::Engine::ActiveScope setupScope(*blue.Engine);
        Session& run = blue.Data->CurrentSession;
        int goldBefore = before.Gold;
        const int crownsBefore = before.Crowns;
        if (mode == Mode::Story) {
            // Abilities may pay gold during the battle; the reward is what comes after the result.
            blue.Subscriptions.push_back(run.Gold.OnValueChanged.Subscribe([this, &goldBefore](int, int gold) {
                if (!blue.Battle->IsEndGame) {
                    goldBefore = gold;
                }
            }));
        }
        WatchTheEnd(end);
        ScriptedBattle script(*blue.Engine, {blue.Data, blue.Battle, blue.Board, blue.RedBot});
        const std::string failure = script.PlayToTheEnd(seed);
        engine::Engine::ActiveScope scope(*blue.Engine);
        Manager& m = *blue.Battle;
        ASSERT_EQ(failure, "");
        EXPECT_TRUE(m.IsEndGame);
        EXPECT_EQ(end.Calls, 1) << "one result per battle";
        EXPECT_EQ(m.LastBattleResult(), end.Result);
        EXPECT_EQ(end.Result, ExpectedResult(end))
            << "LP " << end.LP[0] << "/" << end.LP[1] << " passed " << end.Passed[0] << end.Passed[1]
            << " tiles " << end.Dominated[0] << "/" << end.Dominated[1] << " nothing left "
            << end.NothingLeft[0] << end.NothingLeft[1];
        EXPECT_EQ(m.CurrentPlayerCommandPoint()[0]->Value() + m.CurrentPlayerCommandPoint()[1]->Value(), 0);
        EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
        if (mode == Mode::LocalVersus) {
            EXPECT_EQ(m.ShownResultPanel, "versus");
            EXPECT_EQ(run.Gold.Value(), goldBefore) << "a versus battle pays nothing into the run";
            if (end.Result != 1) {
                EXPECT_EQ(m.VersusWinnerText, end.Result == 0 ? "P1" : "P2");
            }
            return;
        }
        if (end.Result == 2) {
            EXPECT_EQ(m.ShownResultPanel, "retry");
            EXPECT_EQ(run.Gold.Value(), goldBefore) << "a loss pays nothing";
            EXPECT_EQ(run.TempCrownReward, crownsBefore);
            return;
        }
        const bool flawless = !end.BlueHeadquartersHit;
        const bool annihilation = !end.RedHasUnits;
        const int grade = flawless && annihilation ? 500 : (flawless || annihilation ? 250 : 0);
        const auto& perDifficulty = blue.Data->BonusGoldPerDifficulty;
        const int difficultyBonus = static_cast<std::size_t>(difficulty) < perDifficulty.size()
                                        ? perDifficulty[static_cast<std::size_t>(difficulty)]
                                        : 0;
        EXPECT_EQ(m.ShownResultPanel, "victory");
        EXPECT_EQ(run.Gold.Value() - goldBefore, 250 + grade + difficultyBonus)
            << "flawless " << flawless << " annihilation " << annihilation;
        EXPECT_EQ(run.TempCrownReward - crownsBefore, ((difficulty + 1) * (threat + 1)) / 2);
    }
};

TEST_P(WholeBattleModeTest, ScriptedSidesPlayShippedDecksToAResultWithItsRewards)
{
    for (std::uint32_t seed = 1; seed <= BATTLES_PER_MODE && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayAndCheck(GetParam(), seed);
        Shutdown(blue);
        Logs().Clear();
    }
}

// Fast-forward leaves out frames in which only time passes; the battle must not notice.
TEST_P(WholeBattleModeTest, FastForwardGivesTheSameBattleAfterEveryAction)
{
    constexpr std::uint32_t SEEDS = 20;
    for (std::uint32_t seed = 1; seed <= SEEDS && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<ClientState> states[2];
        std::vector<std::string> lines[2];
        for (bool fastForward : {false, true}) {
            SetupBattle(GetParam(), seed, static_cast<int>(seed % 3), static_cast<int>(seed % 4));
            ScriptedBattle script(*blue.Engine, {blue.Data, blue.Battle, blue.Board, blue.RedBot});
            script.SetFastForward(fastForward);
            auto& taken = states[fastForward];
            script.SetAfterEachAction([this, &taken] { taken.push_back(StateOf(blue)); });
            ASSERT_EQ(script.PlayToTheEnd(seed), "");
            taken.push_back(StateOf(blue));
            lines[fastForward] = Logs().Messages(engine::LogLevel::Info);
            Shutdown(blue);
            Logs().Clear();
        }
        ASSERT_EQ(states[1].size(), states[0].size());
        for (std::size_t action = 0; action < states[0].size(); ++action) {
            ASSERT_EQ(states[1][action], states[0][action]) << "after action " << action;
        }
        EXPECT_EQ(lines[1], lines[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeBattleModeTest, ::testing::Values(Mode::Story, Mode::LocalVersus),
                         [](const auto& param) {
                             return param.param == Mode::Story ? "Story" : "LocalVersus";
                         });

} // namespace
} // namespace test
