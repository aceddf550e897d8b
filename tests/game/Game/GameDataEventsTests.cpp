/*
 * Checks how event rows become event records, how rewards turn into sprite text, and when an event
 * may be drawn. The tests of FormatReward, AutomateRewardText and ParseEvents call static
 * functions on data built here, while the others boot a save manager and then GameData on the
 * shipped content. A booted test overwrites public state such as CurrentSession or
 * AvailableGameEvent and then asks IsConditionMet, RefreshEvent or RandomEvent for the outcome.
 * RefreshEvent has to run before the draws, because it fills the pool that RandomEvent empties.
 * The last test passes a loaded event to the codex card.
 */
#include "tests/game/support/GameFixture.hpp"

#include "engine/core/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/EventInfo.hpp"
#include "game/Game/GameData.hpp"

#include <climits>
#include <functional>
#include <set>

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Core::ConditionType;
using Vesk::Core::Consequence;
using Vesk::Core::GameData;
using Vesk::Core::GameEventDataConfig;
using Vesk::Core::RewardType;
using Vesk::Gameplay::GameTime;
using Vesk::Gameplay::Session;
using Vesk::Gameplay::Sin;
using Vesk::Gameplay::SinPath;

// Expected texts are compared as whole strings, so the spacing and the fixed tint=1 are part of
// what FormatReward must produce.
std::string Tag(const std::string& sprite)
{
    return "<sprite name=\"" + sprite + "\" tint=1>";
}

// A complete row: the condition, one choice given as its six numbers, six unused choices and the flags.
std::string Row(const std::string& id, int condition, const std::string& choice = "1,100,0,0,0,0",
                int disabled = 0)
{
    // The widths add up to the 48 columns the parser demands: 4 leading columns, 6 for the given
    // choice, 36 for the six unused ones and 2 flags. A choice argument with more or fewer than
    // six numbers would make the row fail on its width instead of on the value under test.
    std::string row = id + "," + std::to_string(condition) + ",12,Road," + choice;
    for (int i = 0; i < 6; ++i) {
        row += ",0,0,0,0,0,0";
    }
    return row + "," + std::to_string(disabled) + ",0";
}

TEST(GameDataEventsRewards, FormatRewardGivesThePrefixAndTheSpriteOfEachType)
{
    struct Case
    {
        RewardType Type;
        int Value;
        std::string Expected;
    };
    // Counted rewards print a signed number and vanish at zero, so Gold 0 gives an empty string.
    // Items print +1 whatever their value, since that value is not an amount: ConsumableItem 4
    // still reads +1. Sin, Unit, Marriage and FreePass show a plus without a number, and fights
    // show the bare sprite. INT_MIN is included because it has no positive int counterpart, so
    // code that negates the value would overflow. The cast to 40 covers a number with no matching
    // case, which gives empty text.
    const std::vector<Case> cases = {
        {RewardType::Gold, -250, "-250" + Tag("Gold")},
        {RewardType::Gold, 100, "+100" + Tag("Gold")},
        {RewardType::Gold, 0, ""},
        {RewardType::Hp, -3, "-3" + Tag("LP")},
        {RewardType::Bp, 2, "+2" + Tag("BP")},
        {RewardType::ThreatLevel, 1, "+1" + Tag("Threat")},
        {RewardType::ThreatLevel, -1, "-1" + Tag("Threat")},
        {RewardType::Crown, 3, "+3" + Tag("Crown")},
        {RewardType::Gold, INT_MIN, "-2147483648" + Tag("Gold")},
        {RewardType::Sin, -3, "+" + Tag("Lust")},
        {RewardType::Sin, 7, "+" + Tag("Sloth")},
        {RewardType::Sin, 0, "+" + Tag("SinAbi")},
        {RewardType::Sin, INT_MIN, "+" + Tag("SinAbi")},
        {RewardType::Unit, 8, "+" + Tag("Unit")},
        {RewardType::ConsumableItem, 4, "+1" + Tag("Item")},
        {RewardType::EquipmentItem, 0, "+1" + Tag("Item")},
        {RewardType::Fight, 53, Tag("Battle")},
        {RewardType::Battle, 55, Tag("Battle")},
        {RewardType::Marriage, 12, "+" + Tag("Marriage")},
        {RewardType::FreePass, 1, "+" + Tag("FreePass")},
        {RewardType::None, 7, ""},
        {RewardType::Rumble, 5, ""},
        {RewardType::RoyalRumble, 1, ""},
        {RewardType::SinnerPath, 1, ""},
        {static_cast<RewardType>(40), 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameData::FormatReward(c.Type, c.Value), c.Expected)
            << static_cast<int>(c.Type) << " " << c.Value;
    }
}

// The expected order is gain, loss, then the reward after battle. The signs come from the stored
// values, so a loss is held as a negative number such as -2.
TEST(GameDataEventsRewards, RewardTextListsGainLossAndBattleRewardSkippingEmptyOnes)
{
    Consequence paid;
    paid.Gain = RewardType::Gold;
    paid.GainValue = 200;
    paid.Lost = RewardType::Bp;
    paid.LostValue = -2;
    EXPECT_EQ(GameData::AutomateRewardText(paid),
              (std::vector<std::string>{"+200" + Tag("Gold"), "-2" + Tag("BP")}));

    // Gain keeps its default here and leaves no empty entry behind, so the battle sprite moves up
    // to the first position.
    Consequence battle;
    battle.Lost = RewardType::Fight;
    battle.LostValue = 53;
    battle.RewardAfterBattle = RewardType::Crown;
    battle.GainValueRewardAfterBattle = 2;
    EXPECT_EQ(GameData::AutomateRewardText(battle),
              (std::vector<std::string>{Tag("Battle"), "+2" + Tag("Crown")}));
    EXPECT_TRUE(GameData::AutomateRewardText(Consequence{}).empty());
}

class GameDataEventsTest : public GameFixture
{
protected:
    GameData& Boot()
    {
        // The save text is seeded before the engine starts and the manager is added before
        // GameData, since GameData reads its progress through the manager. Tests rely on the event
        // tables being loaded once Step has returned.
        SeedSave("{}");
        StartEngine(true);
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        GameData& data = Add<GameData>("GameData");
        Step();
        return data;
    }

    // IDs equal positions, so a row naming battle deck 1 must resolve to decks[1], and the first
    // missing deck has the number count.
    static std::vector<std::shared_ptr<Vesk::Gameplay::DeckData>> Decks(int count)
    {
        std::vector<std::shared_ptr<Vesk::Gameplay::DeckData>> decks;
        for (int i = 0; i < count; ++i) {
            decks.push_back(std::make_shared<Vesk::Gameplay::DeckData>());
            decks.back()->ID = i;
        }
        return decks;
    }

    // Leaves the choices at their defaults, because the drawing tests depend on nothing but the id
    // and the condition.
    static GameEventDataConfig Event(const std::string& id, ConditionType condition)
    {
        GameEventDataConfig event;
        event.eventID = id;
        event.Condition = condition;
        return event;
    }
};

TEST_F(GameDataEventsTest, ParsingKeepsGoodRowsAndSkipsBadOnesWithAnErrorNamingThem)
{
    // Row numbers in the errors count the header as row 0, so A is row 1 and F is row 7. The
    // header and A end in a carriage return plus newline and the rest in a bare newline, so both
    // endings have to parse. The blank line before F counts as row 6 and is an error, unlike the
    // one after the last newline.
    const std::string text = "header\r\n" + Row("A", 2, "0,0,5,1,16,2") + "\r\n" + "B,0,12,Road,1,100\n" +
                             Row("C", 0, "1,x,0,0,0,0") + "\n" + Row("D", 0, "0,0,6,2,0,0") + "\n" +
                             Row("E", 0, "9,3,0,0,0,0", 1) + "\n" + "\n" + Row("F", 4) + "\n";
    // Two decks have the IDs 0 and 1. That lets A find deck 1 and makes D, which names deck 2,
    // fail on the lookup although its numbers are well formed.
    const auto decks = Decks(2);
    std::vector<GameEventDataConfig> all;
    std::vector<GameEventDataConfig> available;
    GameData::ParseEvents(text, decks, all, available);

    // A, E and F survive. E carries the disabled flag, so it belongs to the full list but not to
    // the available one, which holds A and F in file order.
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(all[0].eventID, "A");
    EXPECT_EQ(all[1].eventID, "E");
    EXPECT_EQ(all[2].eventID, "F");
    ASSERT_EQ(available.size(), 2U) << "the disabled row stays out of the enabled list";
    EXPECT_EQ(available[1].eventID, "F");

    const GameEventDataConfig& a = all[0];
    EXPECT_EQ(a.Condition, ConditionType::AtNight);
    EXPECT_EQ(a.Name, "Event_Name_A");
    EXPECT_EQ(a.Context, "Event_Description_A");
    EXPECT_EQ(a.NPCImage, "Gameplay/Units/12");
    EXPECT_EQ(a.BGImage, "Gameplay/Backgrounds/Road");
    // A's choice is 0,0,5,1,16,2, read as three pairs of type and value: no gain, a Fight against
    // deck 1, and 2 Crowns after the battle.
    const Consequence& fight = a.Choices[0].Consequence;
    EXPECT_EQ(a.Choices[0].Context, "Event_Choice_A_1");
    // The text keys number the choices from 1 while the array starts at 0, so index 6 has the key
    // ending in 7. Unused choices get their keys as well.
    EXPECT_EQ(a.Choices[6].Consequence.RespondText, "Event_Respond_A_7");
    EXPECT_EQ(fight.Lost, RewardType::Fight);
    EXPECT_EQ(fight.ConsequenceBattleMob, decks[1]);
    EXPECT_EQ(fight.RewardText, (std::vector<std::string>{Tag("Battle"), "+2" + Tag("Crown")}));
    EXPECT_EQ(a.Choices[1].Consequence.ConsequenceBattleMob, nullptr);

    // Column numbers in the messages count from 0: the x in row C follows id, condition, unit,
    // background and one choice number, which makes it column 5. A bad row drops out alone and
    // parsing goes on with the next.
    const auto errors = Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 4U) << "the trailing empty line is passed over silently";
    EXPECT_EQ(errors[0], "EventData row 2 (event 'B') is skipped: it has 6 of 48 columns");
    EXPECT_EQ(errors[1], "EventData row 3 (event 'C') is skipped: 'x' in column 5 is not a number");
    EXPECT_EQ(
        errors[2],
        "EventData row 4 (event 'D') is skipped: the battle deck 2 in column 7 is not in the deck table");
    EXPECT_EQ(errors[3], "EventData row 6 (event '') is skipped: it has 1 of 48 columns");
}

TEST_F(GameDataEventsTest, StartUpLoadsTheShippedEventsWithTheirBattleDecks)
{
    GameData& data = Boot();
    EXPECT_TRUE(Messages(LogLevel::Error).empty());
    ASSERT_FALSE(data.AllGameEvent.empty());
    // The strict comparison needs at least one disabled event in the shipped table, so enabling
    // them all would fail this test.
    EXPECT_LT(data.AvailableGameEvent.size(), data.AllGameEvent.size());
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "Event loaded from CSV with " +
                                                    std::to_string(data.AvailableGameEvent.size()) +
                                                    " items."));
    for (const auto& event : data.AllGameEvent) {
        for (const auto& choice : event.Choices) {
            const auto& consequence = choice.Consequence;
            if (consequence.Lost == RewardType::Fight || consequence.Lost == RewardType::Battle) {
                // This has to be an ASSERT because the next line dereferences the deck. For both
                // battle types LostValue holds a deck ID, not an amount.
                ASSERT_NE(consequence.ConsequenceBattleMob, nullptr) << event.eventID;
                EXPECT_EQ(consequence.ConsequenceBattleMob->ID, consequence.LostValue);
            }
        }
    }
}

TEST_F(GameDataEventsTest, ConditionsReadTheRunsTimeThreatBlessingsDeckAndSins)
{
    GameData& data = Boot();
    const auto sin = [](SinPath path, int level) {
        Sin taken;
        taken.SinPath = path;
        taken.SinName = "S";
        taken.Level = level;
        return taken;
    };
    struct Case
    {
        std::string Name;
        std::function<void(Session&)> Setup;
        ConditionType Condition;
        bool Expected;
    };
    // Each helper returns a setup function holding its own copy of the argument, so the table can
    // build its cases first and apply them to a session later.
    const auto time = [](GameTime t) { return [t](Session& run) { run.CurrentGameTime = t; }; };
    const auto threat = [](int level) { return [level](Session& run) { run.ThreatLevel.SetValue(level); }; };
    const auto bp = [](int value) { return [value](Session& run) { run.CurrentBP.SetValue(value); }; };
    // Unit 8 is a goblin monster, unit 0 a Valorien.
    const auto deck = [](int unit, int count) {
        return [unit, count](Session& run) {
            run.CurrentDeckData.Units.assign(static_cast<std::size_t>(count), unit);
        };
    };
    const auto sins = [](std::vector<Sin> taken) {
        return [taken](Session& run) { run.CurrentSins = taken; };
    };
    // Holds one sin for each path from 1 to 7. Path 3 gets level 2 so that the Sinner case also
    // shows that an upgraded sin still counts for its path.
    std::vector<Sin> everyPath;
    for (int path = 1; path <= 7; ++path) {
        everyPath.push_back(sin(static_cast<SinPath>(path), path == 3 ? 2 : 1));
    }
    // Numeric cases sit on both sides of a limit. Threat is low up to 4 and high from 5. Boon
    // covers BP 6 to 10 and Bless starts at 11, so the two do not overlap. Deck kinds need 6
    // matching units and BigSquad needs 11. Midnight satisfies AtNight too, but Night does not
    // satisfy AtMidNight. NoSin is still met with a single level-2 sin, whereas a level-1 sin
    // breaks it. An unknown condition counts as not met.
    const std::vector<Case> cases = {
        {"none at night", time(GameTime::Night), ConditionType::None, true},
        {"night is night", time(GameTime::Night), ConditionType::AtNight, true},
        {"night is no day", time(GameTime::Night), ConditionType::AtDay, false},
        {"night is no midnight", time(GameTime::Night), ConditionType::AtMidNight, false},
        {"midnight is night", time(GameTime::Midnight), ConditionType::AtNight, true},
        {"midnight", time(GameTime::Midnight), ConditionType::AtMidNight, true},
        {"late night", time(GameTime::LateNight), ConditionType::AtNight, true},
        {"noon is day", time(GameTime::Noon), ConditionType::AtDay, true},
        {"morning is no night", time(GameTime::Morning), ConditionType::AtNight, false},
        {"threat 4 is low", threat(4), ConditionType::LowThreat, true},
        {"threat 4 is not high", threat(4), ConditionType::HighThreat, false},
        {"threat 5 is high", threat(5), ConditionType::HighThreat, true},
        {"threat 5 is not low", threat(5), ConditionType::LowThreat, false},
        {"BP 5 is no boon", bp(5), ConditionType::Boon, false},
        {"BP 6 is a boon", bp(6), ConditionType::Boon, true},
        {"BP 10 is a boon", bp(10), ConditionType::Boon, true},
        {"BP 10 is no blessing", bp(10), ConditionType::Bless, false},
        {"BP 11 is a blessing", bp(11), ConditionType::Bless, true},
        {"BP 11 is no boon", bp(11), ConditionType::Boon, false},
        {"5 monsters", deck(8, 5), ConditionType::MonsterDeck, false},
        {"6 monsters", deck(8, 6), ConditionType::MonsterDeck, true},
        {"6 goblins", deck(8, 6), ConditionType::GoblinDeck, true},
        {"6 goblins are no Valoriens", deck(8, 6), ConditionType::ValorianDeck, false},
        {"6 Valoriens", deck(0, 6), ConditionType::ValorianDeck, true},
        {"10 units", deck(0, 10), ConditionType::BigSquad, false},
        {"11 units", deck(0, 11), ConditionType::BigSquad, true},
        {"no sins is no sinner", sins({}), ConditionType::Sinner, false},
        {"no sins", sins({}), ConditionType::NoSin, true},
        {"one wrath sin", sins({sin(SinPath::Wrath, 1)}), ConditionType::NoSin, false},
        {"a level-2 sin", sins({sin(SinPath::Wrath, 2)}), ConditionType::NoSin, true},
        {"six paths", sins({everyPath.begin(), everyPath.end() - 1}), ConditionType::Sinner, false},
        {"every path", sins(everyPath), ConditionType::Sinner, true},
        {"an unknown condition", time(GameTime::Night), static_cast<ConditionType>(99), false},
    };
    for (const Case& c : cases) {
        // A fresh session keeps one case's time, threat, deck or sins from deciding the next one.
        data.CurrentSession = Session{};
        c.Setup(data.CurrentSession);
        EXPECT_EQ(data.IsConditionMet(c.Condition), c.Expected) << c.Name;
    }
}

TEST_F(GameDataEventsTest, TheDeckConditionCountsTheDeckAsItIsNow)
{
    GameData& data = Boot();
    // Assigns six copies of unit 8, then six of unit 0. The size stays at 6, so a count cached by
    // deck size would give the old answer.
    data.CurrentSession.CurrentDeckData.Units.assign(6, 8);
    EXPECT_TRUE(data.IsConditionMet(ConditionType::MonsterDeck));
    data.CurrentSession.CurrentDeckData.Units.assign(6, 0);
    EXPECT_FALSE(data.IsConditionMet(ConditionType::MonsterDeck));
}

TEST_F(GameDataEventsTest, DrawsTakeQualifyingEventsFromThePoolWithoutRepeats)
{
    GameData& data = Boot();
    // RefreshEvent leaves the first available event out of the pool, so five entries give a pool
    // of four. At night a, b and d qualify, while c waits for the day.
    data.AvailableGameEvent = {Event("fixed", ConditionType::None), Event("a", ConditionType::None),
                               Event("b", ConditionType::AtNight), Event("c", ConditionType::AtDay),
                               Event("d", ConditionType::None)};
    data.CurrentSession.CurrentGameTime = GameTime::Night;
    // Several seeds vary the draw order, and the outcome must not depend on it. RefreshEvent
    // refills the pool on every pass, because the previous pass left just c in it.
    for (std::uint32_t seed : {1U, 2U, 3U, 4U}) {
        engine::Random::InitState(seed);
        data.RefreshEvent();
        ASSERT_EQ(data.CurrentGameEvents.size(), 4U);
        EXPECT_EQ(data.PickableSin.size(), data.AvailableSin.size());
        std::set<std::string> drawn;
        // The loop ends when RandomEvent returns an empty optional, so it depends on a draw
        // removing its event from the pool. The pool need not be empty at that point: an event
        // that does not qualify stays there.
        while (const auto event = data.RandomEvent()) {
            EXPECT_TRUE(drawn.insert(event->eventID).second) << event->eventID << " was drawn twice";
        }
        EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "d"})) << "seed " << seed;
        ASSERT_EQ(data.CurrentGameEvents.size(), 1U) << "the day event waits in the pool";
        EXPECT_EQ(data.CurrentGameEvents[0].eventID, "c");
    }
}

TEST_F(GameDataEventsTest, WithOnlyTheFirstEnabledEventTheRunsPoolIsEmpty)
{
    GameData& data = Boot();
    // With one entry, leaving out the first gives an empty pool. With none, as after the clear
    // below, there is no first entry to leave out, and RefreshEvent must cope with that as well.
    data.AvailableGameEvent = {Event("fixed", ConditionType::None)};
    data.RefreshEvent();
    EXPECT_TRUE(data.CurrentGameEvents.empty());
    EXPECT_FALSE(data.RandomEvent().has_value());
    data.AvailableGameEvent.clear();
    data.RefreshEvent();
    EXPECT_FALSE(data.RandomEvent().has_value());
}

TEST_F(GameDataEventsTest, TheCodexCardShowsTheEventsKeysBackgroundAndPortrait)
{
    GameData& data = Boot();
    auto& card = Add<Vesk::Core::EventInfo>("EventInfo");
    auto& name = Add<engine::ui::Text>("Name");
    auto& desc = Add<engine::ui::Text>("Desc");
    auto& bg = Add<engine::ui::Image>("Background");
    auto& character = Add<engine::ui::Image>("Character");
    // The card's references are wired by hand here, and this must precede Setup, which writes
    // through them.
    card._name.Reset(&name);
    card._desc.Reset(&desc);
    card._bg.Reset(&bg);
    card._char.Reset(&character);
    card.Setup(data.AllGameEvent.at(0));
    // The texts are localisation keys built from the event id, so this pins the first shipped
    // event to id 0.
    EXPECT_EQ(name.GetText(), "Event_Name_0");
    EXPECT_EQ(desc.GetText(), "Event_Description_0");
    EXPECT_EQ(bg.Sprite, "Gameplay/Backgrounds/Shrine");
    // Parsed events hold a unit path without a suffix, such as Gameplay/Units/12. The card shows
    // the portrait, whose path ends in P.
    EXPECT_EQ(character.Sprite, "Gameplay/Units/30P");
    // A card with none of its four references set must get through Setup without touching them.
    // There is nothing to compare, so finishing the call is the check.
    Add<Vesk::Core::EventInfo>("Unwired").Setup(data.AllGameEvent.at(0));
}

} // namespace
} // namespace test
