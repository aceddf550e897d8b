/*
 * Plays whole battles with a script moving both sides, then checks the result, the rewards and the
 * log. A set-up step fills the blue client's session and starts the battle, a handler on the
 * battle's end event copies the state at that moment into an EndState, and the checks work the
 * result out again from that copy and compare it with the one reported. The same battle is also
 * played with and without fast-forward, and online on two clients, with the client states compared
 * after every action. The tests share one blue client and one captured log, so each battle has to
 * be taken down and its messages dropped before the next seed starts.
 */
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"

#include <array>
#include <cstdlib>
#include <random>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Whole battles from the shipped decks, both sides played by a simple script through the
// battle manager's public actions, to their end.
class WholeBattleTest : public BattleFlowFixture
{
protected:
    // Battles per mode; KALDRUN_WHOLE_BATTLE_SEEDS asks for more (a soak) or fewer.
    static std::uint32_t BattlesPerMode(std::uint32_t byDefault)
    {
        // An unset variable, text without leading digits, zero and a negative number end in the
        // default. strtol reads the leading digits, so "12" and "12x" both ask for 12 battles.
        const char* asked = std::getenv("KALDRUN_WHOLE_BATTLE_SEEDS");
        const long count = asked == nullptr ? 0 : std::strtol(asked, nullptr, 10);
        return count > 0 ? static_cast<std::uint32_t>(count) : byDefault;
    }

    void TearDown() override
    {
        // The time scale is set without naming an engine, so a scale changed during a battle could
        // carry over into the next test.
        engine::Time::SetTimeScale(1.0f);
        BattleFlowFixture::TearDown();
    }

    // What the board and the piles looked like when the result came.
    struct EndState
    {
        // 0 is a win for Blue, 1 a draw and 2 a win for Red. The starting -1 means that no result
        // came, which is also what ExpectedResult gives when no ending applies.
        int Result = -1;
        int Calls = 0;
        std::array<int, 2> LP{};
        std::array<bool, 2> Passed{};
        std::array<bool, 2> NothingLeft{};
        std::array<int, 3> Dominated{};
        bool RedHasUnits = false;
        bool BlueHeadquartersHit = false;
    };

    // The state is copied inside the handler, so the checks see the board as it was when the
    // result came and not as later frames leave it. The handler keeps a reference to end, so end
    // has to outlive every firing of the event.
    void WatchTheEnd(EndState& end)
    {
        blue.Subscriptions.push_back(blue.Battle->OnBattleEnd.Subscribe([this, &end](int result) {
            Manager& m = *blue.Battle;
            end.Result = result;
            ++end.Calls;
            for (std::size_t side = 0; side < 2; ++side) {
                // The arrays count the sides from 0 while the unit types start one higher: side 0
                // is type 1, Blue, and side 1 is type 2, Red.
                const auto faction = static_cast<UnitType>(side + 1);
                end.LP[side] = m.PlayerLP()[side]->Value();
                end.Passed[side] = m.PlayerPass()[side];
                // All four places must be empty. A side with no units and no hand but one card in
                // its discard pile still has something left.
                end.NothingLeft[side] =
                    blue.Board->GetAllAlly(faction).empty() && m.PlayerHand()[side]->Count() == 0 &&
                    m.PlayerDeckCount()[side]->Value() == 0 && m.PlayerDiscardCount()[side]->Value() == 0;
            }
            for (std::size_t faction = 0; faction < 3; ++faction) {
                end.Dominated[faction] = m.CurrentFactionTerrain()[faction]->Value();
            }
            const auto redUnits = blue.Board->GetAllAlly(UnitType::Red);
            // Buildings are left out here, so a Red side holding nothing but buildings counts as
            // annihilated for the reward grade.
            end.RedHasUnits = std::any_of(redUnits.begin(), redUnits.end(),
                                          [](TileUnit* unit) { return !unit->IsBuilding; });
            end.BlueHeadquartersHit = m.HeadquartersDamagedBy(UnitType::Blue);
        }));
    }

    // The result the rules give for how the battle ended, seen from Blue; -1 when no ending applies.
    static int ExpectedResult(const EndState& end)
    {
        // Life points decide before anything else. LP 0/5 gives 2, 5/0 gives 0, and 0/-1 gives 1
        // because both sides fell.
        if (end.LP[0] <= 0 || end.LP[1] <= 0) {
            return end.LP[0] <= 0 && end.LP[1] <= 0 ? 1 : (end.LP[0] <= 0 ? 2 : 0);
        }
        // When both sides have passed, the tiles decide. Counts of 7/4/3 have a single best in
        // slot 0 and give 0, 4/7/3 gives 2, and 5/5/2 has two holders of the best count and gives
        // 1.
        if (end.Passed[0] && end.Passed[1]) {
            const int best = *std::max_element(end.Dominated.begin(), end.Dominated.end());
            const auto holders = std::count(end.Dominated.begin(), end.Dominated.end(), best);
            return holders > 1 ? 1 : (end.Dominated[0] == best ? 0 : 2);
        }
        // Blue is tested first, so a battle in which neither side has anything left gives 2.
        if (end.NothingLeft[0]) {
            return 2;
        }
        return end.NothingLeft[1] ? 0 : -1;
    }

    // No error line, and the combat watchdog never had to step in.
    void ExpectCleanLog()
    {
        // Both checks read the whole captured log, so messages of an earlier battle have to be
        // cleared before the next one or they would count against it.
        EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
        EXPECT_FALSE(Logs().ContainsFragment(engine::LogLevel::Warning, "[CombatStateWatchdog]"))
            << ::testing::PrintToString(Logs().Messages(engine::LogLevel::Warning));
    }
};

// The order matters: MODE_NAMES is indexed with the value, so LocalVersus, value 3, takes the
// fourth name. A new mode needs its name at the same place.
enum class Mode
{
    Story,
    SynergyStory,
    SpellStory,
    LocalVersus
};

// The story modes share the set-up branch that fills a run, the gold and crown checks, and a Blue
// side that may use its powers.
bool IsStory(Mode mode)
{
    return mode == Mode::Story || mode == Mode::SynergyStory || mode == Mode::SpellStory;
}

class WholeBattleModeTest : public WholeBattleTest, public ::testing::WithParamInterface<Mode>
{
protected:
    // The reward checks compare differences against these values, so they hold whatever the
    // session starts with.
    struct RunBefore
    {
        int Gold = 0;
        int Crowns = 0;
    };

    // A story battle of shipped decks (another enemy for each seed) or a local versus one;
    // gives the run's gold and crowns from before the battle. A run of the synergy or the
    // spell faction starts as the run would: that character's starter deck, and a few of
    // the shipped items in the run's inventory.
    RunBefore SetupBattle(Mode mode, std::uint32_t seed, int difficulty, int threat)
    {
        // The versus branch ignores difficulty and threat and plays the same two decks for each
        // seed. Its gold and crowns are read after the set-up call.
        if (mode == Mode::LocalVersus) {
            SetupLocalVersus(blue, false, 47, 48, seed);
            engine::Engine::ActiveScope scope(*blue.Engine);
            return {blue.Data->CurrentSession.Gold.Value(), blue.Data->CurrentSession.TempCrownReward};
        }
        Boot(blue, false, seed);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        // The session is filled completely before Setup is called at the end, because the battle
        // starts from what it holds at that moment.
        data.StoryMode = true;
        data.CurrentDifficulty = difficulty;
        Session& run = data.CurrentSession;
        // Seeds alternate between decks 0 and 1. The synergy and spell modes replace this choice
        // below.
        run.CurrentDeckData = ShippedDeck(blue, static_cast<int>(seed % 2));
        // The plain story leaves the session flag, the faction and the items as Boot left them.
        if (mode != Mode::Story) {
            const int faction =
                mode == Mode::SynergyStory ? SynergyManager::SYNERGY_FACTION : SpellManager::SPELL_FACTION;
            data.HaveSession = true;
            run.Faction = faction;
            run.CurrentDeckData = ShippedDeck(blue, StarterDeck(faction, seed));
            run.Items = ShippedItems(seed);
        }
        // The enemy deck runs from 1 to 8: seed 7 gives 8, seed 8 gives 1 and seed 9 gives 2
        // again. The fifteen seeds played by default therefore meet all eight.
        run.NextBattleEnemyDeck = ShippedDeck(blue, static_cast<int>(1 + seed % 8));
        run.ThreatLevel.SetValue(threat);
        run.MaxLP = 15;
        const RunBefore before{run.Gold.Value(), run.TempCrownReward};
        blue.Battle->Setup();
        return before;
    }

    // One of the starter decks the character of the faction lists, by seed.
    int StarterDeck(int faction, std::uint32_t seed)
    {
        // If the data does not load, the search is skipped and the failure below reports it.
        const auto characters = blue.Engine->GetResources().LoadJson("Data/Characters");
        if (characters) {
            for (const auto& character : characters->value("Characters", nlohmann::json::array())) {
                const auto decks = character.value("StarterDecks", std::vector<int>{});
                // A character without a faction reads as -1 and so does not match. An empty list
                // is skipped, which also keeps the modulo from dividing by zero. The first
                // character that fits is used: with three decks, seed 7 picks index 1.
                if (character.value("Faction", -1) == faction && !decks.empty()) {
                    return decks[seed % decks.size()];
                }
            }
        }
        // ADD_FAILURE records the failure and carries on, which a function returning a value
        // needs, since ASSERT works only in void ones. The battle goes on with deck 0, and the
        // seed loop then stops on HasFailure.
        ADD_FAILURE() << "no starter deck for faction " << faction;
        return 0;
    }

    // Two shipped consumables and a shipped equipment piece (upgraded on odd seeds).
    std::vector<std::shared_ptr<Vesk::Core::Item>> ShippedItems(std::uint32_t seed) const
    {
        const auto& consumables = blue.Data->AvailableConsumable;
        const auto& equipment = blue.Data->AvailableEquipment;
        std::vector<std::shared_ptr<Vesk::Core::Item>> items;
        // Checked before the choices below, which take the seed modulo the list sizes.
        if (consumables.empty() || equipment.empty()) {
            ADD_FAILURE() << "the content ships no items";
            return items;
        }
        items.push_back(consumables[seed % consumables.size()]);
        // The second choice is spread differently from the first but may meet it. With ten
        // consumables, seed 1 picks indices 1 and 0; with five, seed 2 picks index 2 twice.
        items.push_back(consumables[(seed * 7 + 3) % consumables.size()]);
        // The piece is cloned because the next line changes it. Setting Upgraded on the shared one
        // would alter the shipped list that other code reads.
        auto piece = equipment[seed % equipment.size()]->Clone();
        piece->Upgraded = seed % 2 == 1;
        items.push_back(piece);
        return items;
    }

    // Sets one battle up, plays it to its end and checks its result and rewards.
    void PlayAndCheck(Mode mode, std::uint32_t seed)
    {
        // Seeds 1 to 4 give difficulties 1, 2, 0, 1 and threats 1, 2, 3, 0. The pairs repeat only
        // after twelve seeds, so the fifteen default battles of a story mode cover every
        // combination.
        const int difficulty = static_cast<int>(seed % 3);
        const int threat = static_cast<int>(seed % 4);
        EndState end;
        const RunBefore before = SetupBattle(mode, seed, difficulty, threat);
        // The scope inside SetupBattle ended when it returned, so Blue's engine is made the active
        // one again for the subscriptions that follow.
        engine::Engine::ActiveScope setupScope(*blue.Engine);
        Session& run = blue.Data->CurrentSession;
        int goldBefore = before.Gold;
        const int crownsBefore = before.Crowns;
        if (IsStory(mode)) {
            // Abilities may pay gold during the battle; the reward is what comes after the result.
            blue.Subscriptions.push_back(
                run.Gold.OnValueChanged.Subscribe([this, &goldBefore](int, int gold) {
                    // The value stops following once the battle is over. If a run starts with 100
                    // gold, an ability pays 20 and the result pays 250, goldBefore stays at 120
                    // and the difference is 250. This relies on IsEndGame being set before the
                    // reward is written.
                    if (!blue.Battle->IsEndGame) {
                        goldBefore = gold;
                    }
                }));
        }
        WatchTheEnd(end);
        ScriptedBattle script(*blue.Engine, {blue.Data, blue.Battle, blue.Board, blue.RedBot});
        script.SetBlueUsesPowers(IsStory(mode));
        const std::string failure = script.PlayToTheEnd(seed);
        _songsCast += script.SongsCast();
        _itemsUsed += script.ItemsUsed();
        _extraDraws += script.ExtraDraws();
        engine::Engine::ActiveScope scope(*blue.Engine);
        Manager& m = *blue.Battle;
        // An empty text means the script reached the end. The assertion leaves only this function,
        // so the calling test still shuts the client down.
        ASSERT_EQ(failure, "");
        EXPECT_TRUE(m.IsEndGame);
        // This check also catches a battle without a result, where the recorded -1 could agree
        // with an expected -1 further down.
        EXPECT_EQ(end.Calls, 1) << "one result per battle";
        EXPECT_EQ(m.LastBattleResult(), end.Result);
        EXPECT_EQ(end.Result, ExpectedResult(end))
            << "LP " << end.LP[0] << "/" << end.LP[1] << " passed " << end.Passed[0] << end.Passed[1]
            << " tiles " << end.Dominated[0] << "/" << end.Dominated[1] << " nothing left "
            << end.NothingLeft[0] << end.NothingLeft[1];
        EXPECT_EQ(m.CurrentPlayerCommandPoint()[0]->Value() + m.CurrentPlayerCommandPoint()[1]->Value(), 0);
        ExpectCleanLog();
        const auto* synergies = blue.Engine->FindObjectOfType<SynergyManager>(true);
        ASSERT_NE(synergies, nullptr);
        // Comparing two truth values tests both directions: the synergy story must have tags, and
        // the other modes must have none.
        EXPECT_EQ(synergies->UniqueTags().empty(), mode != Mode::SynergyStory)
            << "only a run of the synergy faction brings its deck's tags";
        if (mode == Mode::LocalVersus) {
            EXPECT_EQ(m.ShownResultPanel, "versus");
            EXPECT_EQ(run.Gold.Value(), goldBefore) << "a versus battle pays nothing into the run";
            // A draw has no winner to name, so the text is left unchecked then.
            if (end.Result != 1) {
                EXPECT_EQ(m.VersusWinnerText, end.Result == 0 ? "P1" : "P2");
            }
            return;
        }
        // Only result 2 is a loss here. A draw, result 1, falls through and is checked as a
        // victory with its full reward.
        if (end.Result == 2) {
            EXPECT_EQ(m.ShownResultPanel, "retry");
            EXPECT_EQ(run.Gold.Value(), goldBefore) << "a loss pays nothing";
            EXPECT_EQ(run.TempCrownReward, crownsBefore);
            return;
        }
        const bool flawless = !end.BlueHeadquartersHit;
        const bool annihilation = !end.RedHasUnits;
        // Both feats earn 500, one of them 250 and none 0. A flawless win with Red units left and
        // a difficulty bonus of 100 would pay 250 + 250 + 100 = 600. A difficulty beyond the table
        // adds nothing.
        const int grade = flawless && annihilation ? 500 : (flawless || annihilation ? 250 : 0);
        const auto& perDifficulty = blue.Data->BonusGoldPerDifficulty;
        const int difficultyBonus = static_cast<std::size_t>(difficulty) < perDifficulty.size()
                                        ? perDifficulty[static_cast<std::size_t>(difficulty)]
                                        : 0;
        EXPECT_EQ(m.ShownResultPanel, "victory");
        EXPECT_EQ(run.Gold.Value() - goldBefore, 250 + grade + difficultyBonus)
            << "flawless " << flawless << " annihilation " << annihilation;
        // A long story battle can pass a seventh day, which raises the threat the crowns are counted on.
        const int threatAtEnd = run.ThreatLevel.Value();
        EXPECT_GE(threatAtEnd, threat);
        // The halving is integer division and rounds down. Difficulty 2 at threat 3 gives 3 * 4 /
        // 2 = 6 crowns, difficulty 0 at threat 2 gives 1, and difficulty 0 at threat 0 gives none.
        EXPECT_EQ(run.TempCrownReward - crownsBefore, ((difficulty + 1) * (threatAtEnd + 1)) / 2);
    }

    // These add up over the battles of one test, because a single battle may well end without a
    // song, an item or an extra draw.
    int _songsCast = 0;
    int _itemsUsed = 0;
    int _extraDraws = 0;
};

TEST_P(WholeBattleModeTest, ScriptedSidesPlayShippedDecksToAResultWithItsRewards)
{
    const Mode mode = GetParam();
    // The loop stops after the first failing seed, so the trace names that seed and later battles
    // add no noise.
    for (std::uint32_t seed = 1; seed <= BattlesPerMode(15) && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayAndCheck(mode, seed);
        Shutdown(blue);
        Logs().Clear();
    }
    if (mode == Mode::SynergyStory || mode == Mode::SpellStory) {
        EXPECT_GT(_itemsUsed, 0) << "Blue uses the run's items";
        EXPECT_GT(_extraDraws, 0) << "Blue buys extra cards";
    }
    EXPECT_EQ(_songsCast > 0, mode == Mode::SpellStory) << "only the spell faction casts songs";
}

// Fast-forward leaves out frames in which only time passes; the battle must not notice.
TEST_P(WholeBattleModeTest, FastForwardGivesTheSameBattleAfterEveryAction)
{
    // The run factions' battles play the same rules with more powers, so fewer of them by default.
    const bool runFaction = GetParam() == Mode::SynergyStory || GetParam() == Mode::SpellStory;
    const std::uint32_t seeds = BattlesPerMode(runFaction ? 4 : 20);
    for (std::uint32_t seed = 1; seed <= seeds && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<ClientState> states[2];
        std::vector<std::string> lines[2];
        // The flag doubles as the index: slot 0 holds the normal battle and slot 1 the fast one.
        // Both are set up with the same seed, deck choice, difficulty and threat, so fast-forward
        // is the only setting that differs.
        for (bool fastForward : {false, true}) {
            SetupBattle(GetParam(), seed, static_cast<int>(seed % 3), static_cast<int>(seed % 4));
            ScriptedBattle script(*blue.Engine, {blue.Data, blue.Battle, blue.Board, blue.RedBot});
            script.SetFastForward(fastForward);
            script.SetBlueUsesPowers(IsStory(GetParam()));
            auto& taken = states[fastForward];
            script.SetAfterEachAction([this, &taken] { taken.push_back(StateOf(blue)); });
            ASSERT_EQ(script.PlayToTheEnd(seed), "");
            // One more state is taken after the last action, so changes made while the battle ends
            // are compared too.
            taken.push_back(StateOf(blue));
            lines[fastForward] = Logs().Messages(engine::LogLevel::Info);
            Shutdown(blue);
            Logs().Clear();
        }
        // The lengths are compared first, since the loop below indexes both lists by the size of
        // the first.
        ASSERT_EQ(states[1].size(), states[0].size());
        for (std::size_t action = 0; action < states[0].size(); ++action) {
            ASSERT_EQ(states[1][action], states[0][action]) << "after action " << action;
        }
        // The information lines must match in text, number and order, which catches differences
        // that the states do not hold.
        EXPECT_EQ(lines[1], lines[0]);
    }
}

// The names become part of the test names, so they must be unique and hold only characters that
// the test library accepts there.
constexpr std::array<const char*, 4> MODE_NAMES = {"Story", "SynergyStory", "SpellStory", "LocalVersus"};

INSTANTIATE_TEST_SUITE_P(Modes, WholeBattleModeTest,
                         ::testing::Values(Mode::Story, Mode::SynergyStory, Mode::SpellStory,
                                           Mode::LocalVersus),
                         [](const auto& param) { return MODE_NAMES[static_cast<std::size_t>(param.param)]; });

// Online versus between two in-process clients of one room, each side played on its own
// client; after every action both clients must hold the same battle.
class OnlineWholeBattleTest : public WholeBattleTest
{};

TEST_F(OnlineWholeBattleTest, BothClientsAgreeAfterEveryActionAndReachTheSameResult)
{
    constexpr int FIRST_VERSUS_DECK = 47;
    constexpr int VERSUS_DECKS = 5;
    for (std::uint32_t seed = 1; seed <= BattlesPerMode(4) && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The fixture is taken down and set up by hand, so each seed gets a fresh pair of clients.
        // The first pass does this as well.
        TearDown();
        SetUp();
        // The two decks are neighbours in a ring of five and so always differ: seed 3 plays 50
        // against 51, and seed 4 plays 51 against 47.
        StartOnlineWithShippedDecks(FIRST_VERSUS_DECK + static_cast<int>(seed % VERSUS_DECKS),
                                    FIRST_VERSUS_DECK + static_cast<int>((seed + 1) % VERSUS_DECKS));
        EndState end;
        // The result is recorded on Blue's client alone. For Red's client the loop further down
        // checks that its battle is over too.
        WatchTheEnd(end);
        ScriptedBattle script(*blue.Engine, {blue.Data, blue.Battle, blue.Board, blue.RedBot});
        script.SetPeer(*red.Engine, {red.Data, red.Battle, red.Board, red.RedBot});
        int actions = 0;
        script.SetAfterEachAction([this, &actions] {
            ++actions;
            ASSERT_EQ(StateOf(blue), StateOf(red)) << "after action " << actions;
        });
        ASSERT_EQ(script.PlayToTheEnd(seed), "");
        // An assertion inside the callback leaves only the callback, so the script plays on after
        // a mismatch. This check then ends the test.
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(StateOf(blue), StateOf(red));
        for (Client* client : {&blue, &red}) {
            engine::Engine::ActiveScope scope(*client->Engine);
            EXPECT_TRUE(client->Battle->IsEndGame);
            EXPECT_TRUE(client->Refused.empty()) << "the script asks only for what the rules allow";
        }
        engine::Engine::ActiveScope scope(*blue.Engine);
        EXPECT_EQ(end.Calls, 1) << "one result per battle";
        EXPECT_EQ(end.Result, ExpectedResult(end));
        ExpectCleanLog();
    }
}

} // namespace
} // namespace test
