/*
 * Checks that a run survives being written to the save store and read back. A typical test boots
 * the game data, fills the one shared run, calls Save and compares the raw TEMPORARY_SAVE keys,
 * then goes through Continue, which empties that same run and loads it again. Run, game data and
 * save store are shared within a test, so whatever Continue does not clear has to be altered by
 * the test between saving and loading, or a leftover would pass for a loaded value. The damaged
 * saves are hand-written JSON instead, and the later tests cover what saving and loading do beside
 * the run: codex unlocks, an achievement and the event pool.
 */
#include "tests/game/Gameplay/SessionFixture.hpp"

#include <functional>

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Core::Curse;
using Vesk::Core::Equipment;
using Vesk::Gameplay::GameTime;
using Vesk::Gameplay::Session;
using Vesk::Gameplay::Sin;
using Vesk::Gameplay::SinAbility;
using Vesk::Gameplay::SinPath;
using Vesk::Gameplay::VurorAbility;

// Boot or BootWithSins has to run before Held and Continue, since both work on the booted game
// data.
class SessionSaveTest : public SessionFixture
{
protected:
    // Appends three Greed sins to the booted catalogue. The tests address them by position, 0 for
    // EternalProfit, 1 for FirstBlood and 2 for KillingSpree, so a change to this order, or a
    // catalogue that is not empty after Boot, shifts what Held returns.
    Vesk::Core::GameData& BootWithSins(std::string_view json = "{}")
    {
        Boot(json);
        for (const SinAbility ability :
             {SinAbility::EternalProfit, SinAbility::FirstBlood, SinAbility::KillingSpree}) {
            Sin sin;
            sin.SinName = "Sin_Name_" + std::to_string(static_cast<int>(ability));
            sin.Ability = ability;
            sin.SinPath = SinPath::Greed;
            // Read before the push, so the ID equals the index the sin is about to take: the third
            // one gets 2, which the unlock test expects.
            sin.ID = static_cast<int>(data->AvailableSin.size());
            data->AvailableSin.push_back(sin);
        }
        return *data;
    }

    // Returns a copy, so raising the level leaves the catalogue's definition alone. An index past
    // the catalogue throws through at() and fails the test.
    Sin Held(std::size_t definition, int level) const
    {
        Sin sin = data->AvailableSin.at(definition);
        sin.Level = level;
        return sin;
    }

    // What a continued run reads: the one run, emptied, loaded from the save (sins are restored
    // through the game data, which holds that run).
    Session& Continue()
    {
        Session& run = Run();
        // Empties the run without writing the file, so the saved keys stay available to Load. It
        // also turns HaveSession and StoryMode off, which means that finding them on afterwards is
        // the work of Load.
        run.SetupVersusSession();
        // Level, experience and growth are cleared by hand, so that their values after Load cannot
        // be leftovers.
        run.LV = 0;
        run.EXP = 0;
        run.VurorAbilities.clear();
        EXPECT_TRUE(run.Load());
        return run;
    }
};

// One row drives three passes: Set fills the run before saving, Suffix finds the raw key, and Get
// reads the run after loading. A new scalar needs only a new row.
struct IntField
{
    // Joined directly to TEMPORARY_SAVE, so it carries its own leading underscore.
    const char* Suffix;
    int Value;
    std::function<void(Session&, int)> Set;
    std::function<int(const Session&)> Get;
};

TEST_F(SessionSaveTest, EveryScalarOfTheRunRoundTripsUnderItsKey)
{
    Boot();
    // The suffixes are the stored spellings, mixed case and _FREPASS included. Tidying one here
    // makes the lookup miss its key. The array rows use slots 0, 3 and 6, so the last of the seven
    // paths is covered too.
    const std::vector<IntField> fields = {
        {"_RetryCount", 4, [](Session& s, int v) { s.RetryCount = v; },
         [](const Session& s) { return s.RetryCount; }},
        {"_EventReRollCount", 2, [](Session& s, int v) { s.EventReRollCount = v; },
         [](const Session& s) { return s.EventReRollCount; }},
        {"_SINBOSSFIGHTED3", 1, [](Session& s, int v) { s.SinBossFight[3] = v; },
         [](const Session& s) { return s.SinBossFight[3]; }},
        {"_SINBOSSFIGHTED6", 1, [](Session& s, int v) { s.SinBossFight[6] = v; },
         [](const Session& s) { return s.SinBossFight[6]; }},
        {"_CROWNREWARD", 17, [](Session& s, int v) { s.TempCrownReward = v; },
         [](const Session& s) { return s.TempCrownReward; }},
        {"_GOLDS", 1234, [](Session& s, int v) { s.Gold.SetValue(v); },
         [](const Session& s) { return s.Gold.Value(); }},
        {"_MAXLP", 22, [](Session& s, int v) { s.MaxLP = v; }, [](const Session& s) { return s.MaxLP; }},
        {"_BP", 6, [](Session& s, int v) { s.CurrentBP.SetValue(v); },
         [](const Session& s) { return s.CurrentBP.Value(); }},
        {"_TL", 3, [](Session& s, int v) { s.ThreatLevel.SetValue(v); },
         [](const Session& s) { return s.ThreatLevel.Value(); }},
        {"_MARRIAGE", 1, [](Session& s, int v) { s.Marriage = v; },
         [](const Session& s) { return s.Marriage; }},
        {"_FREPASS", 1, [](Session& s, int v) { s.FreePass = v; },
         [](const Session& s) { return s.FreePass; }},
        {"_WORLDID", 2, [](Session& s, int v) { s.WorldIndex = v; },
         [](const Session& s) { return s.WorldIndex; }},
        {"_LASTEDNODE", 7, [](Session& s, int v) { s.LastedNodeID = v; },
         [](const Session& s) { return s.LastedNodeID; }},
        {"_CURRENTNODE", 8, [](Session& s, int v) { s.CurrentNodeID = v; },
         [](const Session& s) { return s.CurrentNodeID; }},
        {"_DAY", 9, [](Session& s, int v) { s.GameDateTime.Day = v; },
         [](const Session& s) { return s.GameDateTime.Day; }},
        {"_MONTH", 3, [](Session& s, int v) { s.GameDateTime.Month = v; },
         [](const Session& s) { return s.GameDateTime.Month; }},
        {"_YEAR", 104, [](Session& s, int v) { s.GameDateTime.Year = v; },
         [](const Session& s) { return s.GameDateTime.Year; }},
        {"_CURRENTGAMETIME", 3, [](Session& s, int v) { s.CurrentGameTime = static_cast<GameTime>(v); },
         [](const Session& s) { return static_cast<int>(s.CurrentGameTime); }},
        {"_LPUPGRADETIME", 2, [](Session& s, int v) { s.MaxLPUpgradeTime = v; },
         [](const Session& s) { return s.MaxLPUpgradeTime; }},
        {"_BPUPGRADETIME", 5, [](Session& s, int v) { s.BPPurchasedTime = v; },
         [](const Session& s) { return s.BPPurchasedTime; }},
        {"_Faction", 1, [](Session& s, int v) { s.Faction = v; }, [](const Session& s) { return s.Faction; }},
        {"_SQUADSIZE", 12, [](Session& s, int v) { s.CurrentSquadSize.SetValue(v); },
         [](const Session& s) { return s.CurrentSquadSize.Value(); }},
        {"_BAGSIZE", 6, [](Session& s, int v) { s.CurrentBagSize.SetValue(v); },
         [](const Session& s) { return s.CurrentBagSize.Value(); }},
        {"_SINXP_0", 4, [](Session& s, int v) { s.SinXP[0] = v; },
         [](const Session& s) { return s.SinXP[0]; }},
        {"_SINXP_6", 2, [](Session& s, int v) { s.SinXP[6] = v; },
         [](const Session& s) { return s.SinXP[6]; }},
    };
    Session& run = Run();
    for (const IntField& field : fields) {
        // The setters for SinBossFight and SinXP index without a bounds check, so the booted run
        // must already have seven slots in each.
        field.Set(run, field.Value);
    }
    // A float, so it cannot go through the int table and is checked separately below.
    run.PlayTime.SetValue(4321.5f);
    // Kept well below the maximum of 22 set by the table, so that reading 22 after the load shows
    // a refill and not the saved 3.
    run.CurrentLP.SetValue(3);
    data->CurrentDifficulty = 5;
    run.Save("test");
    for (const IntField& field : fields) {
        // The fallback -99 is no row's value, so an absent key cannot look like a match.
        EXPECT_EQ(save->GetInt(std::string("TEMPORARY_SAVE") + field.Suffix, -99), field.Value)
            << field.Suffix;
    }
    EXPECT_EQ(save->GetInt("TEMPORARY_SAVE_DIFFICULTY"), 5);
    EXPECT_FALSE(save->GetString("TEMPORARY_SAVE_SAVEVERSION").empty());

    // Difficulty belongs to the game data and not to the run. Without this reset the 5 set before
    // saving could still be there and satisfy the check below.
    data->CurrentDifficulty = 0;
    const Session& back = Continue();
    for (const IntField& field : fields) {
        EXPECT_EQ(field.Get(back), field.Value) << field.Suffix;
    }
    EXPECT_FLOAT_EQ(back.PlayTime.Value(), 4321.5f);
    EXPECT_EQ(data->CurrentDifficulty, 5);
    EXPECT_EQ(back.CurrentLP.Value(), 22) << "a loaded run starts with full life points";
    EXPECT_TRUE(data->HaveSession && data->StoryMode && data->PlayWithBot);
}

TEST_F(SessionSaveTest, MissingKeysReadAsZeroButTheSizesAsTheStartSizes)
{
    // HaveSaved alone is enough for Load to accept the save; not one TEMPORARY_SAVE key is
    // present.
    Boot(R"({"IntData":[{"Key":"HaveSaved","Value":1}]})");
    const Session& back = Continue();
    EXPECT_EQ(back.MaxLP, 0);
    EXPECT_EQ(back.GameDateTime.Year, 0);
    EXPECT_EQ(back.CurrentSquadSize.Value(), data->StartSquadSize);
    EXPECT_EQ(back.CurrentBagSize.Value(), data->StartBagSize);
    EXPECT_TRUE(back.Items.empty() && back.CurrentDeckData.Units.empty() && back.CurrentSins.empty());
    // The boss list still gets its seven slots, so code that indexes it by path stays within
    // bounds.
    EXPECT_EQ(back.SinBossFight.size(), 7U);

    // Load is called directly because Continue expects it to succeed. A HaveSaved of 0 makes it
    // return false.
    save->SetInt("HaveSaved", 0);
    EXPECT_FALSE(Run().Load()) << "no run to continue";
}

// Consumables and equipment go to two separate keys, so each kind keeps its own order but the mix
// between them is lost. The bag {cursed, consumable 1, plain, consumable 0} comes back as
// {consumable 1, consumable 0, cursed, plain}.
TEST_F(SessionSaveTest, TheDeckAndItemsAreCaretJoinedAndEquipmentKeepsItsFlags)
{
    Boot();
    ASSERT_GE(data->AvailableEquipment.size(), 1U);
    ASSERT_GE(data->AvailableConsumable.size(), 2U);
    Session& run = Run();
    run.Save("empty");
    // The "?" fallback tells a key written with an empty string from one that was not written.
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_ITEM_C", "?"), "");
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_ITEM_EQ", "?"), "");
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_UNITS", "?"), "");

    const auto& record = data->AvailableEquipment[0];
    const std::string id = std::to_string(record->ID);
    // Clones are changed here, so the table's record keeps its own flags until the test sets them.
    auto cursed = record->Clone();
    cursed->Upgraded = true;
    cursed->Curse = Curse::Rusted;
    auto plain = record->Clone();
    plain->Upgraded = false;
    plain->Curse = Curse::None;
    run.CurrentDeckData.Units = {3, 99999, 1};
    run.Items = {cursed, data->AvailableConsumable[1], plain, data->AvailableConsumable[0]};
    run.Save("items");
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_UNITS"), "3^1") << "ids outside the unit table are not listed";
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_ITEM_C"), std::to_string(data->AvailableConsumable[1]->ID) +
                                                            "^" +
                                                            std::to_string(data->AvailableConsumable[0]->ID));
    // An equipment entry is the id and two booleans. A curse is stored only as present or not, so
    // the kind, Rusted here, does not reach the save.
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_ITEM_EQ"), id + "_true_true^" + id + "_false_false");

    // A plain saved entry loses the curse the table's record carries; a cursed one keeps it.
    record->Curse = Curse::Heavy;
    const Session& back = Continue();
    EXPECT_EQ(back.CurrentDeckData.Units, (std::vector<int>{3, 1}));
    ASSERT_EQ(back.Items.size(), 4U);
    EXPECT_EQ(back.Items[0], data->AvailableConsumable[1]) << "a consumable is the shared record";
    // Equipment follows the two consumables, hence index 2 for the cursed piece and 3 for the
    // plain one. The cursed piece was saved as Rusted but returns as Heavy, the curse its record
    // has at loading time.
    const auto first = std::dynamic_pointer_cast<Equipment>(back.Items[2]);
    const auto second = std::dynamic_pointer_cast<Equipment>(back.Items[3]);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->Upgraded);
    EXPECT_EQ(first->Curse, Curse::Heavy);
    EXPECT_FALSE(second->Upgraded);
    EXPECT_EQ(second->Curse, Curse::None);
    EXPECT_NE(second.get(), record.get()) << "a loaded equipment is a clone";
    // Removing the curse from the plain piece must happen on its clone; on the shared record it
    // would change each later copy.
    EXPECT_EQ(record->Curse, Curse::Heavy);
}

// The level is stored as repetition: FirstBlood at level 2 and EternalProfit at level 1 make 2 + 1
// = 3 entries. Loading folds the repeated ability back into one sin with level 2.
TEST_F(SessionSaveTest, ALevelTwoSinIsWrittenTwiceAndLoadsAsOneSinAtLevelTwo)
{
    BootWithSins();
    Session& run = Run();
    run.CurrentSins = {Held(1, 2), Held(0, 1)};
    // Slot 1 is Greed, the path of the sins held here. If loading counted sins as picking does,
    // the three entries would add to this 3.
    run.SinXP = {0, 3, 0, 0, 0, 0, 0};
    run.Save("sins");
    EXPECT_EQ(save->GetInt("TEMPORARY_SAVE_SINABICOUNT"), 3);
    EXPECT_EQ(save->GetInt("TEMPORARY_SAVE_SINABILITY_0"), static_cast<int>(SinAbility::FirstBlood));
    EXPECT_EQ(save->GetInt("TEMPORARY_SAVE_SINABILITY_1"), static_cast<int>(SinAbility::FirstBlood));
    EXPECT_EQ(save->GetInt("TEMPORARY_SAVE_SINABILITY_2"), static_cast<int>(SinAbility::EternalProfit));

    const Session& back = Continue();
    ASSERT_EQ(back.CurrentSins.size(), 2U);
    EXPECT_EQ(back.GetSinLevel(SinAbility::FirstBlood), 2);
    EXPECT_EQ(back.GetSinLevel(SinAbility::EternalProfit), 1);
    EXPECT_EQ(back.SinXP, (std::vector<int>{0, 3, 0, 0, 0, 0, 0})) << "restoring sins adds no experience";
}

struct DamagedCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores only.
    const char* Name;
    // Spliced in after the open IntData array and has to close it. A fragment starts with a comma
    // to add more integers, or with ] to go on to StringData; the test adds the final brace.
    const char* Json;
    // Takes the game data as well as the run, because the difficulty is kept there.
    std::function<void(const Session&, const Vesk::Core::GameData&)> Check;
    // An empty string skips the log check and does not claim that the log is silent. It must not
    // be null, as its first character is read.
    const char* Warning;
};

class DamagedSaveTest : public SessionSaveTest, public ::testing::WithParamInterface<DamagedCase>
{};

TEST_P(DamagedSaveTest, ADamagedValueIsSkippedOrClampedAndTheRestLoads)
{
    const DamagedCase& c = GetParam();
    std::string json =
        R"({"IntData":[{"Key":"HaveSaved","Value":1},{"Key":"TEMPORARY_SAVE_GOLDS","Value":55})";
    json += c.Json;
    json += "}";
    BootWithSins(json);
    const Session& back = Continue();
    // Gold is the sound value placed beside the damage; 55 shows that the bad entry did not stop
    // the rest from loading.
    EXPECT_EQ(back.Gold.Value(), 55);
    c.Check(back, *data);
    if (*c.Warning != '\0') {
        EXPECT_TRUE(Logs().ContainsFragment(LogLevel::Warning, c.Warning)) << c.Warning;
    }
}

// Numbers out of range go to the nearest limit, so faction 9 becomes 3 and time -2 becomes 0,
// while list entries are dropped one by one. The equipment row has an entry with too few parts,
// one whose id is not a number and one with an id the table does not know.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedSaveTest,
    ::testing::Values(
        DamagedCase{"UnitPieces", R"(],"StringData":[{"Key":"TEMPORARY_SAVE_UNITS","Value":"1^x^^3^4a^-"}])",
                    [](const Session& s, const auto&) {
                        // Of 1^x^^3^4a^- only 1 and 3 remain. A piece counts only if the whole of
                        // it is a number, so 4a is dropped and not read as 4.
                        EXPECT_EQ(s.CurrentDeckData.Units, (std::vector<int>{1, 3}));
                    },
                    ""},
        DamagedCase{"Faction", R"(,{"Key":"TEMPORARY_SAVE_Faction","Value":9}])",
                    [](const Session& s, const auto&) { EXPECT_EQ(s.Faction, 3); },
                    "Saved faction 9 is outside 0 to 3; 3 is used"},
        DamagedCase{"TimeOfDay", R"(,{"Key":"TEMPORARY_SAVE_CURRENTGAMETIME","Value":-2}])",
                    [](const Session& s, const auto&) { EXPECT_EQ(s.CurrentGameTime, GameTime::Morning); },
                    "Saved time of day -2 is outside 0 to 5; 0 is used"},
        DamagedCase{"Difficulty", R"(,{"Key":"TEMPORARY_SAVE_DIFFICULTY","Value":12}])",
                    [](const Session&, const auto& d) { EXPECT_EQ(d.CurrentDifficulty, 6); },
                    "Saved difficulty 12 is outside 0 to 6; 6 is used"},
        DamagedCase{
            "UnknownSin",
            R"(,{"Key":"TEMPORARY_SAVE_SINABICOUNT","Value":3},{"Key":"TEMPORARY_SAVE_SINABILITY_0","Value":999},)"
            R"({"Key":"TEMPORARY_SAVE_SINABILITY_1","Value":0},{"Key":"TEMPORARY_SAVE_SINABILITY_2","Value":24}])",
            [](const Session& s, const auto&) {
                // Three abilities are stored, 999, 0 and 24, and one sin results. A failed assert
                // leaves only this lambda; the log check after it still runs.
                ASSERT_EQ(s.CurrentSins.size(), 1U);
                EXPECT_EQ(s.CurrentSins[0].Ability, SinAbility::FirstBlood);
            },
            "Saved sin ability 999 is unknown and was skipped"},
        DamagedCase{"NegativeSinCount", R"(,{"Key":"TEMPORARY_SAVE_SINABICOUNT","Value":-5}])",
                    [](const Session& s, const auto&) { EXPECT_TRUE(s.CurrentSins.empty()); }, ""},
        DamagedCase{
            "Equipment",
            R"(],"StringData":[{"Key":"TEMPORARY_SAVE_ITEM_EQ","Value":"0_true^x_true_true^99999_false_false"}])",
            [](const Session& s, const auto&) { EXPECT_TRUE(s.Items.empty()); },
            "Saved equipment \"99999_false_false\" is unknown and was skipped"}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return param.param.Name; });

// Saving unlocks more than the deck lists: with units 131 and 5 and faction 2, units 132, 112, 114
// and 116 must be obtained too. Items and sins are unlocked by ID, so the cloned equipment counts
// for its table record.
TEST_F(SessionSaveTest, SavingUnlocksTheDecksUnitsItemsAndSinsAndWritesTheFileOnce)
{
    BootWithSins();
    Session& run = Run();
    run.CurrentDeckData.Units = {131, 5};
    run.Faction = 2;
    run.Items = {data->AvailableConsumable.at(0), data->AvailableEquipment.at(0)->Clone()};
    run.CurrentSins = {Held(2, 1)};
    // Taken after booting and filling the run, so the difference below counts the writes of Save
    // alone.
    const int writes = Storage->WriteCount;
    run.Save("unlocks");
    EXPECT_EQ(Storage->WriteCount, writes + 1) << "the codex unlocks wait for the run's one write";
    for (int unit : {131, 132, 5, 112, 114, 116}) {
        // Only membership is tested, so other obtained units are allowed, while the item and sin
        // lists below must match exactly.
        EXPECT_NE(std::find(data->ObtainedUnitIds().begin(), data->ObtainedUnitIds().end(), unit),
                  data->ObtainedUnitIds().end())
            << unit;
    }
    EXPECT_EQ(data->ObtainedConsumables(), std::vector<int>{data->AvailableConsumable[0]->ID});
    EXPECT_EQ(data->ObtainedEquipmentss(), std::vector<int>{data->AvailableEquipment[0]->ID});
    EXPECT_EQ(data->ObtainedSins(), std::vector<int>{2});
    EXPECT_NE(SavedJson().find("ObtainedUnits"), std::string::npos) << "the unlocks reach the file";
}

// The limit is inclusive: 9999 earns nothing, 10000 does. The same run is saved three times and
// 25000 earns it again, so an earlier award does not block a later one.
TEST_F(SessionSaveTest, TenThousandGoldEarnsTheAchievementOnSave)
{
    Boot();
    for (const auto& [gold, earned] :
         std::vector<std::pair<int, bool>>{{9999, false}, {10000, true}, {25000, true}}) {
        // Without this the award from 10000 would still be listed when 25000 is checked, giving
        // two entries where one is expected.
        Achievements.clear();
        Run().Gold.SetValue(gold);
        Run().Save("gold");
        EXPECT_EQ(Achievements == (std::vector<std::pair<std::string, int>>{{"17", 1}}), earned) << gold;
    }
}

TEST_F(SessionSaveTest, AContinuedRunDrawsOnlyFromTheEventsNotYetMet)
{
    Boot();
    data->RefreshEvent();
    ASSERT_GE(data->CurrentGameEvents.size(), 3U);
    const std::string met = data->CurrentGameEvents[1].Name;
    // Taking an event out of the pool is how the test marks it as met. The names left over are
    // noted in order, and the loaded pool must match that order too.
    data->CurrentGameEvents.erase(data->CurrentGameEvents.begin() + 1);
    std::vector<std::string> remaining;
    for (const auto& event : data->CurrentGameEvents) {
        remaining.push_back(event.Name);
    }
    Run().GameDateTime.Day = 9;
    Run().CurrentGameTime = GameTime::Night;
    Run().Save("events");

    // Refills the pool, so that the event can be absent afterwards only because the load removed
    // it.
    data->RefreshEvent();
    const Session& back = Continue();
    std::vector<std::string> pool;
    for (const auto& event : data->CurrentGameEvents) {
        pool.push_back(event.Name);
    }
    EXPECT_EQ(pool, remaining);
    EXPECT_EQ(back.GameDateTime.Day, 9);
    EXPECT_EQ(back.CurrentGameTime, GameTime::Night);
}

TEST_F(SessionSaveTest, OnlyVurorsRunKeepsHisGrowthInTheOrderTaken)
{
    Boot();
    const auto growth = [](int id) {
        VurorAbility ability;
        ability.ID = id;
        return ability;
    };
    // The ids that loading will accept. 7 is left out on purpose, and the order differs from the
    // order taken below.
    data->GrowthAbilities = {growth(5), growth(2), growth(9)};
    Session& run = Run();
    run.Faction = 1;
    run.EXP = 4;
    run.Save("not Vuror");
    EXPECT_FALSE(save->HasKey("TEMPORARY_SAVE_VUROR_XP"));

    run.Faction = 3;
    run.LV = 3;
    // Saving writes these ids unfiltered, 7 included, and loading drops what the growth list
    // lacks. Deck units work the other way round and are filtered when saved.
    run.VurorAbilities = {growth(9), growth(5), growth(7), growth(9)};
    run.Save("Vuror");
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_VUROR_ABI"), "9^5^7^9");
    const Session& back = Continue();
    EXPECT_EQ(back.EXP, 4);
    EXPECT_EQ(back.LV, 3);
    EXPECT_EQ(back.VurorAbilities, (std::vector<VurorAbility>{growth(9), growth(5), growth(9)}))
        << "ids outside the growth list are dropped; the order taken and repeats stay";
}

} // namespace
} // namespace test
