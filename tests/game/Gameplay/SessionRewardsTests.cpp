// Event choices applied to the run, the reward-screen queue, the reward paid after a battle
// and marriages. Shipped content; the reward screens and the sin picker are recording hooks.

#include "tests/game/support/GameFixture.hpp"

#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>
#include <functional>
#include <optional>

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Core::Consequence;
using Vesk::Core::GameData;
using Vesk::Core::RewardType;
using Vesk::Gameplay::BattleType;
using Vesk::Gameplay::DeckData;
using Vesk::Gameplay::Session;

// The starting values differ from one another and from zero, so a change paid into the wrong
// counter, or a counter reset by mistake, shows in the comparisons.
constexpr int START_GOLD = 1000;
constexpr int START_BP = 5;
constexpr int START_THREAT = 2;
constexpr int START_CROWN = 4;
constexpr int SQUAD = 10;
constexpr int FRIEND_A = 7;
constexpr int FRIEND_B = 9;

// One screen opened by a reward step: what it showed and how to close it.
struct Shown
{
    // Names the hook that was called, "Reward" or "SinPicker"; the Type of a picker entry is
    // filled in by the recording hook, not passed by the run.
    std::string Screen;
    RewardType Type = RewardType::None;
    // For the reward panel this is the id it was given; for the sin picker it is the zero-based
    // index of the path.
    int Id = 0;
    std::function<void()> Close;
};

// Values are passed on with their sign, so a loss of two BP is written as -2. A side left at None
// with 0 changes nothing.
Consequence Choice(RewardType gain, int gainValue, RewardType lost = RewardType::None, int lostValue = 0)
{
    Consequence c;
    c.Gain = gain;
    c.GainValue = gainValue;
    c.Lost = lost;
    c.LostValue = lostValue;
    return c;
}

// The hooks set here record a screen instead of showing it, and the queue waits until the test
// calls that record's Close. This lets a test look at the run before, between and after screens.
class SessionRewardsTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Boot();
    }

    // A fresh engine, save file, run and screens; each case of a table starts here.
    void Boot()
    {
        // The records outlive the engine, so without clearing them a table's second row would
        // still see the screens of the first.
        Opened.clear();
        Achievements.clear();
        StartEngine(true);
        SeedSave("{}");
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        _data = &Add<GameData>("GameData");
        // One frame lets the save manager and the game data start before the run is filled in. The
        // log is cleared after it, so warnings a test finds come from its own choices and not from
        // start-up.
        Step();
        Logs().Clear();
        _data->HaveSession = true;
        _data->Crown.SetValue(START_CROWN);
        Session& run = Run();
        run.Gold.SetValue(START_GOLD);
        run.CurrentBP.SetValue(START_BP);
        run.ThreatLevel.SetValue(START_THREAT);
        run.CurrentSquadSize.SetValue(SQUAD);
        // The main character stands first in the deck, which is the place a marriage replaces or
        // inserts behind. The two friends after it show whether the rest keeps its order.
        run.CurrentDeckData.Units = {BaseFormMain(), FRIEND_A, FRIEND_B};
        // Close is moved into the record and not called, so the step counts as open until the test
        // closes it.
        run.Screens.RewardPanel = [this](RewardType type, int id, std::function<void()> close) {
            Opened.push_back({"Reward", type, id, std::move(close)});
        };
        run.Screens.SinPicker = [this](int index, std::function<void()> close) {
            Opened.push_back({"SinPicker", RewardType::Sin, index, std::move(close)});
        };
    }

    // Looks the session up through the current game data at each call. A reference taken before
    // Boot belongs to the old engine, so take a new one afterwards.
    Session& Run() { return _data->CurrentSession; }
    GameData& Data() { return *_data; }

    // The first main character of the units table that has a blessed form.
    int BaseFormMain() const
    {
        // An EvoToID of 0 means the unit has no blessed form. If the table had no such unit the
        // result would be -1, which the deck would then hold as its first id.
        const auto found =
            std::ranges::find_if(_data->UnitList, [](const auto& unit) { return unit->EvoToID != 0; });
        return found == _data->UnitList.end() ? -1 : (*found)->ID;
    }

    // Applies the choice the way an event does: it is selected first and then resolved. Counters,
    // units and items change during this call, while screens and battles wait in the queue for
    // later frames.
    void Resolve(const Consequence& choice)
    {
        Run().SelectEventChoice(choice);
        Run().EventResolve();
    }

    // Steps past the queue's start delay.
    void WaitForFirstScreen() { Step(60); }

    // Boot seeds an empty save, so the key appears once the run has been written. Nothing removes
    // it again within a test, so it tells that a save took place, not how many.
    bool SavedRun() { return SavedJson().find("\"HaveSaved\"") != std::string::npos; }

    std::vector<Shown> Opened;

private:
    GameData* _data = nullptr;
};

// ---------- event choices

struct CounterCase
{
    // The fields after the choice default to the starting values, so a row spells out its changes.
    // As the rows are filled by position, a change to a late field needs the earlier ones written
    // too.
    const char* Name;
    Consequence Choice;
    int Gold = START_GOLD;
    int BP = START_BP;
    int Threat = START_THREAT;
    int MaxLP = Session::DEFAULT_MAX_LP;
    int Crown = START_CROWN;
    int FreePass = 0;
};

TEST_F(SessionRewardsTest, ChoicesChangeTheCountersForTheGainAndTheLossWithoutAScreen)
{
    // Gain and loss are both applied, so max LP goes up 5 and down 2 for a net 3. Gold may fall
    // below zero, 1000 - 1500 = -500, while the threat level and crowns stop at 0.
    const std::vector<CounterCase> cases = {
        {"gold and bp", Choice(RewardType::Gold, 200, RewardType::Bp, -2), START_GOLD + 200, START_BP - 2},
        {"gold loss below zero", Choice(RewardType::None, 0, RewardType::Gold, -1500), START_GOLD - 1500},
        {"threat up", Choice(RewardType::ThreatLevel, 1), START_GOLD, START_BP, START_THREAT + 1},
        {"threat floor", Choice(RewardType::None, 0, RewardType::ThreatLevel, -5), START_GOLD, START_BP, 0},
        {"max lp both ways", Choice(RewardType::Hp, 5, RewardType::Hp, -2), START_GOLD, START_BP,
         START_THREAT, Session::DEFAULT_MAX_LP + 3},
        {"crown gain", Choice(RewardType::Crown, 3), START_GOLD, START_BP, START_THREAT,
         Session::DEFAULT_MAX_LP, START_CROWN + 3},
        {"crown floor", Choice(RewardType::None, 0, RewardType::Crown, -10), START_GOLD, START_BP,
         START_THREAT, Session::DEFAULT_MAX_LP, 0},
        {"free pass", Choice(RewardType::FreePass, 1), START_GOLD, START_BP, START_THREAT,
         Session::DEFAULT_MAX_LP, START_CROWN, 1},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Boot();
        Resolve(c.Choice);
        WaitForFirstScreen();
        const Session& run = Run();
        EXPECT_EQ(run.Gold.Value(), c.Gold);
        EXPECT_EQ(run.CurrentBP.Value(), c.BP);
        EXPECT_EQ(run.ThreatLevel.Value(), c.Threat);
        EXPECT_EQ(run.MaxLP, c.MaxLP);
        // Current LP moves together with the maximum, so both are compared with the same expected
        // value.
        EXPECT_EQ(run.CurrentLP.Value(), c.MaxLP);
        EXPECT_EQ(Data().Crown.Value(), c.Crown);
        EXPECT_EQ(run.FreePass, c.FreePass);
        EXPECT_TRUE(Opened.empty());
        EXPECT_FALSE(run.IsEventResolveQueueRunning());
        EXPECT_TRUE(SavedRun());
        // Crowns belong to the game data and not to the session, so the rows that change them also
        // look for the new amount in the save.
        if (c.Crown != START_CROWN) {
            EXPECT_NE(
                SavedJson().find(std::string(R"({"Key":"CROWN","Value":)") + std::to_string(c.Crown) + "}"),
                std::string::npos)
                << "crowns are written with the run";
        }
    }
}

TEST_F(SessionRewardsTest, AGainedUnitJoinsAtOnceAndItsScreenOpensAfterTheDelay)
{
    Resolve(Choice(RewardType::Unit, FRIEND_A));
    EXPECT_EQ(Run().CurrentDeckData.Units.back(), FRIEND_A);
    EXPECT_TRUE(SavedRun());
    // At 60 frames a second the screen must still be closed after 45 frames and open after 50,
    // which places the delay between 0.75 and about 0.83 seconds.
    Step(45); // 0.75 s
    EXPECT_TRUE(Opened.empty());
    Step(5);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Type, RewardType::Unit);
    EXPECT_EQ(Opened[0].Id, FRIEND_A);
    EXPECT_TRUE(Run().IsEventResolveQueueRunning());
    // Closing the last screen is what ends the queue; until then it counts as running.
    Opened[0].Close();
    EXPECT_FALSE(Run().IsEventResolveQueueRunning());
}

TEST_F(SessionRewardsTest, ScreensOpenOneAfterAnotherAndAScreenClosingTwiceAdvancesOnce)
{
    // A unit gained with a sin named as the loss: the unit's screen, then the picker.
    Resolve(Choice(RewardType::Unit, FRIEND_B, RewardType::Sin, 3));
    WaitForFirstScreen();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Screen, "Reward");
    Opened[0].Close();
    ASSERT_EQ(Opened.size(), 2u);
    EXPECT_EQ(Opened[1].Screen, "SinPicker");
    EXPECT_EQ(Opened[1].Id, 2);
    // The first screen's Close is called again while the picker is open. If it advanced the queue
    // a second time, the picker's step would end with the picker still on screen.
    Opened[0].Close();
    EXPECT_EQ(Opened.size(), 2u);
    EXPECT_TRUE(Run().IsEventResolveQueueRunning());
    Opened[1].Close();
    EXPECT_FALSE(Run().IsEventResolveQueueRunning());
}

TEST_F(SessionRewardsTest, WithoutScreensTheQueueGoesOnAtOnce)
{
    Run().Screens.RewardPanel = nullptr;
    Run().Screens.SinPicker = nullptr;
    Resolve(Choice(RewardType::Unit, FRIEND_B, RewardType::Sin, 3));
    // The start delay applies even with no hook registered. Once it has passed, both steps go by
    // without waiting for a Close.
    EXPECT_TRUE(Run().IsEventResolveQueueRunning());
    WaitForFirstScreen();
    EXPECT_FALSE(Run().IsEventResolveQueueRunning());
}

TEST_F(SessionRewardsTest, ScreensStayRegisteredWhenANewRunReplacesTheOld)
{
    int portraitRefreshes = 0;
    auto subscription = Run().Screens.MainCharacterChanged.Subscribe([&] { ++portraitRefreshes; });
    // Assigning a new Session must leave Screens as it was, both the hooks and the subscribers.
    // The marriage that follows uses one of each: it notifies the portrait and opens the reward
    // panel.
    Run() = Session{};
    Run().MarriageResult(1, nullptr);
    EXPECT_EQ(portraitRefreshes, 1);
    EXPECT_EQ(Opened.size(), 1u);
}

TEST_F(SessionRewardsTest, ResolvingAgainDropsTheStepsLeftFromTheLastChoice)
{
    Resolve(Choice(RewardType::Unit, FRIEND_A));
    // This comes before the delay of the first choice has passed, so the unit's screen is still
    // waiting and is dropped. The unit itself had joined the deck when the first choice was
    // resolved.
    Resolve(Choice(RewardType::Gold, 50));
    WaitForFirstScreen();
    EXPECT_TRUE(Opened.empty());
    EXPECT_FALSE(Run().IsEventResolveQueueRunning());
}

TEST_F(SessionRewardsTest, SinsOpenThePickerForTheirPathEitherSignAndOthersWarn)
{
    struct Case
    {
        Consequence Choice;
        std::optional<int> PickerIndex;
    };
    // The picker's index is the value without its sign, less one: 3 gives 2 and -7 gives 6. Paths
    // run from 1 to 7, so 0, 8 and -8 open nothing and log a warning instead.
    const std::vector<Case> cases = {
        {Choice(RewardType::Sin, 3), 2},
        {Choice(RewardType::Sin, -7), 6},
        {Choice(RewardType::None, 0, RewardType::Sin, 1), 0},
        {Choice(RewardType::Sin, 0), std::nullopt},
        {Choice(RewardType::Sin, 8), std::nullopt},
        {Choice(RewardType::None, 0, RewardType::Sin, -8), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Choice.GainValue) + "/" + std::to_string(c.Choice.LostValue));
        Boot();
        Resolve(c.Choice);
        WaitForFirstScreen();
        if (c.PickerIndex) {
            ASSERT_EQ(Opened.size(), 1u);
            EXPECT_EQ(Opened[0].Screen, "SinPicker");
            EXPECT_EQ(Opened[0].Id, *c.PickerIndex);
            EXPECT_TRUE(Messages(LogLevel::Warning).empty());
        } else {
            EXPECT_TRUE(Opened.empty());
            EXPECT_THAT(Messages(LogLevel::Warning),
                        testing::Contains(testing::HasSubstr("names no sin path")));
        }
    }
}

TEST_F(SessionRewardsTest, GainedItemsComeFromTheirTablesAndEquipmentIsAClone)
{
    Resolve(Choice(RewardType::ConsumableItem, 1));
    Resolve(Choice(RewardType::EquipmentItem, 2));
    const auto& items = Run().Items;
    ASSERT_EQ(items.size(), 2u);
    // A consumable is the table's own object, shared by pointer. Equipment has the same ID as its
    // table entry but is a separate object, so a change to the held piece does not reach the
    // table.
    EXPECT_EQ(items[0], Data().AvailableConsumable[1]);
    EXPECT_NE(items[1], Data().AvailableEquipment[2]);
    EXPECT_EQ(items[1]->ID, Data().AvailableEquipment[2]->ID);
    WaitForFirstScreen();
    ASSERT_EQ(Opened.size(), 1u) << "the second choice dropped the first's screen";
    EXPECT_EQ(Opened[0].Type, RewardType::EquipmentItem);
}

TEST_F(SessionRewardsTest, ItemIdsOutsideTheirTablesPayNothingWithAWarning)
{
    const int consumables = static_cast<int>(Data().AvailableConsumable.size());
    const int equipment = static_cast<int>(Data().AvailableEquipment.size());
    // The values lie just outside the tables: -1 below the first entry, and the table's size,
    // which is one past the last.
    for (const Consequence& choice :
         {Choice(RewardType::ConsumableItem, -1), Choice(RewardType::ConsumableItem, consumables),
          Choice(RewardType::EquipmentItem, equipment)}) {
        Resolve(choice);
    }
    WaitForFirstScreen();
    EXPECT_TRUE(Run().Items.empty());
    EXPECT_TRUE(Opened.empty());
    EXPECT_THAT(Messages(LogLevel::Warning),
                testing::Contains(testing::HasSubstr("is outside AvailableEquipment")));
    // Counts the lines that begin with the item warning, so each of the three choices must have
    // logged exactly one.
    EXPECT_EQ(std::ranges::count_if(Messages(LogLevel::Warning),
                                    [](const std::string& line) { return line.find("Reward item") == 0; }),
              3);
}

TEST_F(SessionRewardsTest, ALostUnitLeavesTheDeckOnce)
{
    // The friend is in the deck twice. The loss takes the first copy, and the one at the end
    // stays.
    Run().CurrentDeckData.Units = {BaseFormMain(), FRIEND_A, FRIEND_B, FRIEND_A};
    Resolve(Choice(RewardType::None, 0, RewardType::Unit, FRIEND_A));
    EXPECT_EQ(Run().CurrentDeckData.Units, (std::vector<int>{BaseFormMain(), FRIEND_B, FRIEND_A}));
}

// ---------- a battle from an event and its reward

class EventBattleTest : public SessionRewardsTest
{
protected:
    // Resolves a choice that starts a battle on deck 53 with a reward after it, and lets the step run.
    void ResolveBattle(RewardType gain, int gainValue, RewardType reward, int rewardValue)
    {
        // The battle is named as the loss with the deck's id as its value, while the deck data
        // itself travels in ConsequenceBattleMob. The gain therefore stays free for a step that
        // comes before the battle.
        Consequence choice = Choice(gain, gainValue, RewardType::Battle, 53);
        choice.ConsequenceBattleMob = Data().BattleDeckData.at(53);
        choice.RewardAfterBattle = reward;
        choice.GainValueRewardAfterBattle = rewardValue;
        Resolve(choice);
        WaitForFirstScreen();
        // Closing a screen can open the next one, which appends to Opened during the loop. The
        // index and the size read anew at each turn allow for that; iterators could be left
        // invalid.
        for (std::size_t i = 0; i < Opened.size(); ++i) {
            Opened[i].Close();
        }
    }
};

TEST_F(EventBattleTest, TheBattleStepComesLastWithTheSnapshotAndQueuesTheReward)
{
    const int fightId = Run().FightId;
    // The gained unit opens a screen first, and the battle step gets its turn when the helper
    // closes it. The reward of equipment 5 is then held as a type and a value until the run
    // arrives back from the fight.
    ResolveBattle(RewardType::Unit, FRIEND_B, RewardType::EquipmentItem, 5);
    const Session& run = Run();
    EXPECT_TRUE(run.BattleBegin);
    EXPECT_EQ(run.NextBattleType, BattleType::Battle);
    EXPECT_EQ(run.NextBattleEnemyDeck.ID, Data().BattleDeckData[53]->ID);
    EXPECT_TRUE(run.HasBattleEntryDateTimeSnapshot);
    EXPECT_EQ(run.FightId, fightId + 1);
    EXPECT_EQ(run.RewardTypeInQueue, RewardType::EquipmentItem);
    EXPECT_EQ(run.RewardValueInQueue, 5);
    EXPECT_FALSE(SavedRun()) << "a choice that starts a battle saves nothing yet";
    EXPECT_EQ(run.CurrentDeckData.Units.back(), FRIEND_B);
    EXPECT_FALSE(run.IsEventResolveQueueRunning());
}

TEST_F(EventBattleTest, TheRewardIsPaidOnArrivalOnlyAfterAWin)
{
    ResolveBattle(RewardType::None, 0, RewardType::EquipmentItem, 5);
    // Lost: nothing confirmed, so arrival pays nothing and the reward stays queued.
    Run().CheckAndGainRewardAfterBattle();
    EXPECT_TRUE(Run().Items.empty());
    EXPECT_FALSE(Run().BattleBegin);
    EXPECT_EQ(Run().RewardTypeInQueue, RewardType::EquipmentItem);
    // A retry keeps it; the won retry pays it once.
    Run().SetupFight(Run().NextBattleType, Run().NextBattleEnemyDeck, Run().NextBattleEnemyDeck2, false,
                     RewardType::None, -1, false);
    // Confirms the win. The retry above passes None and -1, but its last argument is false, so the
    // queued equipment is kept and can be paid here.
    Run().VerificationBattleReward(true);
    Run().CheckAndGainRewardAfterBattle();
    ASSERT_EQ(Run().Items.size(), 1u);
    EXPECT_EQ(Run().Items[0]->ID, Data().AvailableEquipment[5]->ID);
    EXPECT_NE(Run().Items[0], Data().AvailableEquipment[5]);
    // Paying resets the pair to None and -1 and drops the confirmation, so a later arrival has
    // nothing left to pay.
    EXPECT_EQ(Run().RewardTypeInQueue, RewardType::None);
    EXPECT_EQ(Run().RewardValueInQueue, -1);
    EXPECT_FALSE(Run().VerifiedBattleReward);
    EXPECT_TRUE(SavedRun());
}

TEST_F(EventBattleTest, ANewFightFromANodeDropsTheRewardALostBattleLeft)
{
    ResolveBattle(RewardType::None, 0, RewardType::Crown, 3);
    Run().SetupFight(BattleType::Fight, *Data().BattleDeckData.at(54), DeckData{}, false, RewardType::None,
                     -1, true);
    // The last argument of this SetupFight is true, which clears the reward left from the earlier
    // battle. The win confirmed below then pays nothing, as crowns won this way would show in
    // TempCrownReward.
    EXPECT_EQ(Run().RewardTypeInQueue, RewardType::None);
    Run().VerificationBattleReward(true);
    Run().CheckAndGainRewardAfterBattle();
    EXPECT_EQ(Run().TempCrownReward, 0);
}

TEST_F(EventBattleTest, ASurrenderDropsTheReward)
{
    ResolveBattle(RewardType::None, 0, RewardType::Crown, 3);
    // Passing false gives the reward up for good. That differs from a battle lost without this
    // call, which leaves the reward queued for a retry.
    Run().VerificationBattleReward(false);
    Run().CheckAndGainRewardAfterBattle();
    EXPECT_EQ(Run().TempCrownReward, 0);
    EXPECT_EQ(Run().RewardTypeInQueue, RewardType::None);
}

// ---------- the reward paid on arrival

struct ArrivalCase
{
    RewardType Type;
    int Value;
    // Runs on the session after arrival and looks at the counter or list this reward type should
    // have changed.
    std::function<void(const Session&)> Check;
};

TEST_F(SessionRewardsTest, ArrivalAfterAWinPaysEachRewardAndClearsIt)
{
    // Crowns from a battle go to TempCrownReward and not to the crown counter. A threat level
    // reward leaves the level as it was, yet it is cleared from the queue like the others.
    const std::vector<ArrivalCase> cases = {
        {RewardType::Gold, 300, [](const Session& run) { EXPECT_EQ(run.Gold.Value(), START_GOLD + 300); }},
        {RewardType::Crown, 3, [](const Session& run) { EXPECT_EQ(run.TempCrownReward, 3); }},
        {RewardType::Bp, 2, [](const Session& run) { EXPECT_EQ(run.CurrentBP.Value(), START_BP + 2); }},
        {RewardType::Hp, 4,
         [](const Session& run) { EXPECT_EQ(run.CurrentLP.Value(), Session::DEFAULT_MAX_LP + 4); }},
        {RewardType::FreePass, 1, [](const Session& run) { EXPECT_EQ(run.FreePass, 1); }},
        {RewardType::Unit, FRIEND_B,
         [](const Session& run) { EXPECT_EQ(run.CurrentDeckData.Units.back(), FRIEND_B); }},
        {RewardType::ConsumableItem, 0, [](const Session& run) { EXPECT_EQ(run.Items.size(), 1u); }},
        {RewardType::ThreatLevel, 1,
         [](const Session& run) {
             EXPECT_EQ(run.ThreatLevel.Value(), START_THREAT) << "paid only by events";
         }},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        Boot();
        Run().SetupRewardAfterBattle(c.Type, c.Value);
        Run().VerificationBattleReward(true);
        // No fight is set up in this test, so the flag is raised by hand to show that arrival
        // lowers it.
        Run().BattleBegin = true;
        Run().CheckAndGainRewardAfterBattle();
        c.Check(Run());
        EXPECT_FALSE(Run().BattleBegin);
        EXPECT_FALSE(Run().VerifiedBattleReward);
        EXPECT_EQ(Run().RewardTypeInQueue, RewardType::None);
        EXPECT_TRUE(SavedRun());
    }
}

TEST_F(SessionRewardsTest, ArrivalPaysARewardOnceAndOpensTheSinPickerForItsPath)
{
    Run().SetupRewardAfterBattle(RewardType::Sin, 4);
    Run().VerificationBattleReward(true);
    Run().CheckAndGainRewardAfterBattle();
    // The second arrival finds the queue empty, so one picker is open and not two. Path 4 becomes
    // index 3, and the picker opens without the delay that event choices have.
    Run().CheckAndGainRewardAfterBattle();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Screen, "SinPicker");
    EXPECT_EQ(Opened[0].Id, 3);
}

// ---------- marriages

TEST_F(SessionRewardsTest, MarriageThreeMarriesABaseFormAndBringsThreeUnits)
{
    int portraitRefreshes = 0;
    auto subscription = Run().Screens.MainCharacterChanged.Subscribe([&] { ++portraitRefreshes; });
    bool closed = false;
    Run().MarriageResult(3, [&] { closed = true; });
    // 94 takes the place of the main character and the three newcomers follow directly behind it,
    // ahead of the friends. The squad size grows by the same three, so they take no room from the
    // others.
    EXPECT_EQ(Run().CurrentDeckData.Units, (std::vector<int>{94, 92, 28, 26, FRIEND_A, FRIEND_B}));
    EXPECT_EQ(Run().CurrentSquadSize.Value(), SQUAD + 3);
    EXPECT_EQ(Run().Marriage, 1);
    EXPECT_EQ(portraitRefreshes, 1);
    EXPECT_THAT(Achievements, testing::Contains(std::pair<std::string, int>("12", 1)));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Id, 94) << "the screen shows the new main character";
    // The caller's action waits for the screen: opening it does not run the action, closing it
    // does.
    EXPECT_FALSE(closed);
    Opened[0].Close();
    EXPECT_TRUE(closed);
}

TEST_F(SessionRewardsTest, MarriageTwelveReplacesABlessedFormAndKeepsTheSquadSize)
{
    // The deck starts with the blessed form this time, so the marriage has to replace that one as
    // well as a base form. No newcomer joins, hence the unchanged squad size.
    const int blessed = Data().FindUnit(BaseFormMain())->EvoToID;
    Run().CurrentDeckData.Units = {blessed, FRIEND_A};
    Run().MarriageResult(12, nullptr);
    EXPECT_EQ(Run().CurrentDeckData.Units, (std::vector<int>{145, FRIEND_A}));
    EXPECT_EQ(Run().CurrentSquadSize.Value(), SQUAD);
    ASSERT_EQ(Opened.size(), 1u);
    Opened[0].Close(); // a missing close action is skipped
}

TEST_F(SessionRewardsTest, MarriageFourAlsoGivesAFreePassAndOneShowsTheNewcomer)
{
    Run().MarriageResult(4, nullptr);
    EXPECT_EQ(Run().CurrentDeckData.Units, (std::vector<int>{82, 102, FRIEND_A, FRIEND_B}));
    EXPECT_EQ(Run().FreePass, 1);
    // The deck is put back for a second marriage in the same run. MarriageResult carries it out
    // although the run is already married; the check for that applies to marriages paid as
    // rewards, as the last test shows.
    Run().CurrentDeckData.Units = {BaseFormMain(), FRIEND_A};
    Run().MarriageResult(1, nullptr);
    EXPECT_EQ(Run().CurrentDeckData.Units, (std::vector<int>{BaseFormMain(), 25, FRIEND_A}));
    ASSERT_EQ(Opened.size(), 2u);
    // Marriage 1 keeps the main character and adds unit 25 behind it, so the screen shows 25.
    EXPECT_EQ(Opened[1].Id, 25);
}

TEST_F(SessionRewardsTest, AnUnknownMarriageLeavesTheDeckAndClosesAtOnce)
{
    bool closed = false;
    Run().MarriageResult(13, [&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Run().CurrentDeckData.Units, (std::vector<int>{BaseFormMain(), FRIEND_A, FRIEND_B}));
    // The marriage is still counted for an unknown id, although no unit changes and no screen
    // opens. The close action runs at once, so a caller waiting for it is not held up.
    EXPECT_EQ(Run().Marriage, 1);
    EXPECT_TRUE(Opened.empty());
}

TEST_F(SessionRewardsTest, OnlyAnUnmarriedValorienMarries)
{
    struct Case
    {
        int Faction;
        int Marriage;
        bool Marries;
    };
    // Faction 0 with no marriage yet is the one pair that marries; the other two rows each change
    // one of these values.
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.Faction) + "/" + std::to_string(c.Marriage));
        // From an event choice, and as the reward after a won battle.
        for (const bool fromEvent : {true, false}) {
            Boot();
            Run().Faction = c.Faction;
            Run().Marriage = c.Marriage;
            if (fromEvent) {
                Resolve(Choice(RewardType::Marriage, 2));
                WaitForFirstScreen();
            } else {
                Run().SetupRewardAfterBattle(RewardType::Marriage, 2);
                Run().VerificationBattleReward(true);
                Run().CheckAndGainRewardAfterBattle();
            }
            // Unit 42 comes with marriage 2 and is not in the starting deck, so finding it shows
            // that the marriage took place.
            const bool married =
                std::ranges::find(Run().CurrentDeckData.Units, 42) != Run().CurrentDeckData.Units.end();
            EXPECT_EQ(married, c.Marries);
            EXPECT_EQ(Run().Marriage, c.Marriage + (c.Marries ? 1 : 0));
            // A refused marriage is also taken out of the queue, so it cannot be paid at a later
            // arrival.
            EXPECT_EQ(Run().RewardTypeInQueue, RewardType::None);
        }
    }
}

} // namespace
} // namespace test
