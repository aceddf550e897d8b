/*
 * Checks the progress, run and deck state that GameData keeps, mostly by changing it and then
 * reading the save manager, the log or the recorded achievements. Boot seeds a JSON save and
 * brings up the save manager before GameData, so a test chooses its starting progress through that
 * text. Many tests replace the content tables or the current session after booting to get known
 * numbers. DeckData and Session reach the same GameData and save manager by themselves, which is
 * why Boot must precede deck lookups, edits that save, and loading.
 */
#include "tests/game/support/GameFixture.hpp"

#include "game/Common/VeskSaveManager.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/GameData.hpp"

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Common::VeskSaveManager;
using Vesk::Core::GameData;
using Vesk::Gameplay::DeckData;
using Vesk::Gameplay::Sin;
using Vesk::Gameplay::SinAbility;

class GameDataTest : public GameFixture
{
protected:
    // Wakes the save manager on the seeded save, then the game data, and starts it on the shipped content.
    GameData& Boot(std::string_view json = "{}")
    {
        SeedSave(json);
        StartEngine(true);
        save = &Add<VeskSaveManager>("VeskSaveManager");
        GameData& data = Add<GameData>("GameData");
        Step();
        return data;
    }

    // Null until Boot has run. Tests use it to read stored keys directly, past the values GameData
    // holds in memory.
    VeskSaveManager* save = nullptr;
};

TEST_F(GameDataTest, WakingReadsProgressAndStartingLoadsContent)
{
    GameData& data = Boot(R"({"StringData":[{"Key":"ObtainedUnits","Value":"3,,x,5"}],)"
                          R"("IntData":[{"Key":"CURRENT_DIFFICULTY","Value":2},{"Key":"CROWN","Value":40}]})");
    // The stored list is 3,,x,5. The empty piece and the x are dropped without losing the ids
    // around them, and the logged count of 2 is taken after that.
    EXPECT_EQ(data.ObtainedUnitIds(), (std::vector<int>{3, 5}));
    EXPECT_EQ(data.CurrentDifficulty, 2);
    EXPECT_EQ(data.Crown.Value(), 40);
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "Obtained Unit Count = 2"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "Obtained Consumeable Count = 0"));
    // A unit's ID must equal its position in UnitList. Deck lookups depend on it, and tests below
    // use UnitList[1] as the unit with id 1.
    for (std::size_t i = 0; i < data.UnitList.size(); ++i) {
        EXPECT_EQ(data.UnitList[i]->ID, static_cast<int>(i));
    }
    EXPECT_EQ(engine::Time::TargetFrameRate(), GameData::TARGET_FRAME_RATE);
}

TEST_F(GameDataTest, UnlockingSavesNewIdsAndAlwaysRunsTheCompletenessCheck)
{
    GameData& data = Boot();
    // Emptying the sin table leaves no sin to obtain, so completeness here depends on units,
    // consumables and equipment. This test unlocks no sins, so a filled table would keep the check
    // from succeeding.
    data.AvailableSin.clear();
    const int writes = Storage->WriteCount;
    for (const auto& unit : data.UnitList) {
        data.UnlockUnit(unit->ID);
    }
    for (const auto& item : data.AvailableConsumable) {
        data.UnlockConsumable(item->ID);
    }
    EXPECT_TRUE(Achievements.empty()) << "equipment is still missing";
    for (const auto& item : data.AvailableEquipment) {
        data.UnlockEquipment(item->ID);
    }
    // The completeness report appears once the equipment is unlocked too, the last of the three
    // groups. Up to then no achievement was recorded at all.
    EXPECT_EQ(Achievements.back(), (std::pair<std::string, int>{"22", 1}));
    const int writesAfter = Storage->WriteCount;
    EXPECT_GT(writesAfter, writes);
    // Clearing the record separates the repeated report from the first one. Unlocking unit 0 again
    // writes nothing, yet the check still runs and reports once more.
    Achievements.clear();
    data.UnlockUnit(0);
    EXPECT_EQ(Storage->WriteCount, writesAfter) << "an id already obtained saves nothing";
    EXPECT_EQ(Achievements.size(), 1U);
    // Ids are stored joined by commas in the order they were unlocked, which here is the order of
    // UnitList.
    std::string everyUnit;
    for (const auto& unit : data.UnitList) {
        everyUnit.append(everyUnit.empty() ? "" : ",").append(std::to_string(unit->ID));
    }
    EXPECT_EQ(save->GetString("ObtainedUnits"), everyUnit);
}

TEST_F(GameDataTest, EachObtainedListReadsAndWritesItsOwnKey)
{
    struct Case
    {
        const char* key;
        // Pointers to members let one loop drive six getter and unlock pairs. The calls need the
        // extra parentheses around data.*c.list because a function call binds tighter than the .*
        // operator.
        const std::vector<int>& (GameData::*list)() const;
        void (GameData::*unlock)(int);
        const char* countLine;
    };
    const Case cases[] = {
        {"ObtainedUnits", &GameData::ObtainedUnitIds, &GameData::UnlockUnit, "Obtained Unit Count = 1"},
        {"ObtainedSins", &GameData::ObtainedSins, &GameData::UnlockSin, "Obtained Sin Count = 2"},
        {"ObtainedConsumables", &GameData::ObtainedConsumables, &GameData::UnlockConsumable,
         "Obtained Consumeable Count = 3"},
        {"ObtainedEquipments", &GameData::ObtainedEquipmentss, &GameData::UnlockEquipment,
         "Obtained Equipment Count = 4"},
        {"ObtainedEndings", &GameData::ObtainedEnding, &GameData::UnlockEnding, "Obtained Ending Count = 5"},
        {"ObtainedSkins", &GameData::ObtainedSkinIds, &GameData::UnlockSkin, "Obtained Skin Count = 6"},
    };
    // Each list holds its own count of its own ids, so a list read from another's key shows.
    std::string json = R"({"StringData":[)";
    std::vector<std::vector<int>> stored;
    // Entry n gets n + 1 ids starting at (n + 1) * 10: units hold 10, sins hold 20 and 21, and
    // skins hold 60 to 65. The sizes match the counts in the expected log lines, so cases must
    // keep its order.
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        std::vector<int> ids;
        for (std::size_t k = 0; k <= n; ++k) {
            ids.push_back(static_cast<int>((n + 1) * 10 + k));
        }
        json += std::string(n == 0 ? "" : ",") + R"({"Key":")" + cases[n].key + R"(","Value":")" +
                Vesk::Common::VeskUtils::JoinInts(ids, ',') + R"("})";
        stored.push_back(ids);
    }
    // The loop leaves the array and the object open, and the two brackets added here close them.
    GameData& data = Boot(json + "]}");

    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.key);
        EXPECT_EQ((data.*c.list)(), stored[n]);
        EXPECT_TRUE(Logs().Contains(LogLevel::Info, c.countLine));
        (data.*c.unlock)(999);
        // The id 999 belongs to no stored list and must land at the end of this key's list, after
        // the ids already there.
        EXPECT_EQ(save->GetString(c.key), Vesk::Common::VeskUtils::JoinInts(stored[n], ',') + ",999");
    }
}

TEST_F(GameDataTest, SkinsShareTheirGroupLeader)
{
    GameData& data = Boot(R"({"StringData":[{"Key":"ObtainedSkins","Value":"6001,108002,6003"}],)"
                          R"("IntData":[{"Key":"skin_sel_6","Value":2}]})");
    // A skin id is the group leader's id times 1000 plus the skin index. Unit 7 belongs to leader
    // 6, so index 2 gives 6002, and its selection is read from skin_sel_6.
    EXPECT_EQ(GameData::MakeSkinId(7, 2), 6002);
    EXPECT_EQ(GameData::GetSelectedSkinIndex(7), 2);
    // Image paths use the unit's own id, not the leader's, since units of one group look
    // different. Index 0 is the plain look and has no Skins folder in its path.
    EXPECT_EQ(GameData::GetSkinResourcePath(7, 2), "Gameplay/Units/Skins/7_2");
    EXPECT_EQ(GameData::GetSkinResourcePath(7, 0), "Gameplay/Units/7");
    EXPECT_EQ(GameData::GetSkinPortraitPath(7, 2), "Gameplay/Units/Skins/7_2P");
    // Index 0 counts as unlocked without being stored. 6001 and 6003 add 1 and 3, while 108002
    // belongs to leader 108 and is left out.
    EXPECT_EQ(data.GetUnlockedSkinIndices(6), (std::vector<int>{0, 1, 3}));
    // Unit 109 is in the group of 108, so the choice is written under the leader's key and holds
    // for the whole group.
    GameData::SetSelectedSkinIndex(109, 4);
    EXPECT_EQ(save->GetInt("skin_sel_108"), 4);
}

TEST_F(GameDataTest, RecruitCostTakesTheCovetousDiscount)
{
    GameData& data = Boot();
    Sin discount;
    discount.Ability = SinAbility::CovetousPriceCut;
    discount.Param = 30;
    discount.UpgradedParam = 33;
    // Having the discount in the table is not enough: the cost stays at 200 until the run owns the
    // sin.
    data.AvailableSin = {discount};
    EXPECT_EQ(data.ReturnRecruitCost(2), 200);
    Sin owned = discount;
    owned.Level = 1;
    // Level 1 applies Param, so 30 percent off 200 leaves 140. Level 2 applies UpgradedParam, and
    // 33 percent off leaves 134. The sale value below ignores the discount.
    data.CurrentSession.CurrentSins = {owned};
    EXPECT_EQ(data.ReturnRecruitCost(2), 140);
    data.CurrentSession.CurrentSins[0].Level = 2;
    EXPECT_EQ(data.ReturnRecruitCost(2), 134);
    EXPECT_EQ(data.ReturnSaleCost(2), 200);
}

TEST_F(GameDataTest, AddingASinTwiceUpgradesItAndTakesItOutOfThePool)
{
    GameData& data = Boot();
    Sin wrath;
    wrath.SinName = "Sin_Name_KillingSpree";
    wrath.Ability = SinAbility::KillingSpree;
    // A level of 7 on the argument shows that AddSin does not take it over: the first copy enters
    // the run at level 1.
    wrath.Level = 7;
    data.PickableSin = {wrath};
    data.AddSin(wrath, false);
    ASSERT_EQ(data.CurrentSession.CurrentSins.size(), 1U);
    EXPECT_EQ(data.CurrentSession.CurrentSins[0].Level, 1);
    // Adding the same ability again raises the owned entry to level 2 instead of appending a
    // second one. It must then leave the pool, or it could be offered again.
    data.AddSin(wrath, true);
    EXPECT_EQ(data.CurrentSession.CurrentSins[0].Level, 2);
    EXPECT_TRUE(data.PickableSin.empty());
    EXPECT_EQ(save->GetInt("HaveSaved"), 1);

    Sin empty;
    // A sin with nothing filled in leaves the run's list as it was, although the call still gets
    // as far as its log line.
    data.AddSin(empty, false);
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "Sin was added: "));
    EXPECT_EQ(data.CurrentSession.CurrentSins.size(), 1U);
    EXPECT_EQ(Achievements.size(), 3U);

    // Removal takes the whole entry out, even at level 2, instead of lowering it by one level. The
    // argument's level of 7 does not matter for the match.
    data.RemoveSin(wrath, false);
    EXPECT_TRUE(data.CurrentSession.CurrentSins.empty());
    EXPECT_EQ(Achievements.back().first, "9");
}

TEST_F(GameDataTest, SinsAreEqualByAbilityAlone)
{
    Sin a;
    a.Ability = SinAbility::Chomper;
    a.Level = 1;
    Sin b = a;
    b.Level = 2;
    b.Param = 9;
    EXPECT_EQ(a, b);
    // Objects that compare equal must have equal hashes, or unordered containers would miss them.
    // Level and Param therefore have to stay out of the hash as they do out of the comparison.
    EXPECT_EQ(std::hash<Sin>()(a), std::hash<Sin>()(b));
    EXPECT_EQ(Sin{}, Sin{});
    EXPECT_FALSE(Sin{} == a);
    EXPECT_EQ(Vesk::Gameplay::Opposite(Vesk::Gameplay::Direction::East), Vesk::Gameplay::Direction::West);
    EXPECT_EQ(Vesk::Gameplay::Opposite(Vesk::Gameplay::Direction::NorthWest), Vesk::Gameplay::Direction::SouthEast);
}

TEST_F(GameDataTest, SuccessChanceAndBossDecks)
{
    GameData& data = Boot();
    // Repeated because the result is a random draw: a chance of 0 or 100 must hold each time, and
    // a single try could pass by luck.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(GameData::ReturnSuccessChance(0));
        EXPECT_TRUE(GameData::ReturnSuccessChance(100));
    }
    // World indices 0, 1 and 2 select the three lists in order. Index 5 draws from the second list
    // and does not wrap round, since 5 modulo 3 would be 2 and select the third.
    for (const auto& [world, list] : std::vector<std::pair<int, const GameData::DeckList*>>{
             {0, &data.BossDeckDataWorld1}, {1, &data.BossDeckDataWorld2}, {2, &data.BossDeckDataWorld3},
             {5, &data.BossDeckDataWorld2}}) {
        data.CurrentSession.WorldIndex = world;
        const auto deck = data.RandomBossDeck();
        ASSERT_NE(deck, nullptr);
        EXPECT_NE(std::find(list->begin(), list->end(), deck), list->end());
    }
    // An empty list gives a null deck and a warning, so callers have to handle null.
    data.BossDeckDataWorld2.clear();
    data.CurrentSession.WorldIndex = 1;
    EXPECT_EQ(data.RandomBossDeck(), nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "No boss deck for world index 1; no boss deck was drawn"));
}

TEST_F(GameDataTest, CustomDecksRoundTripAndSkipBadPieces)
{
    GameData& data = Boot(R"({"StringData":[{"Key":"CUSTOM_DECK_0","Value":"4^17^9"},)"
                          R"({"Key":"CUSTOM_DECK_2","Value":"1^x^3"},{"Key":"CUSTOM_DECK_3","Value":""}]})");
    // Units are stored joined by ^ signs. A slot with no key and a slot with an empty text both
    // load as an empty deck, and a bad piece such as x costs just itself.
    EXPECT_EQ(data.CustomDeck[0].Units, (std::vector<int>{4, 17, 9}));
    EXPECT_TRUE(data.CustomDeck[1].Units.empty());
    EXPECT_EQ(data.CustomDeck[2].Units, (std::vector<int>{1, 3}));
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Custom deck 2: the stored piece 'x' is not a unit id and was skipped"));
    EXPECT_TRUE(data.CustomDeck[3].Units.empty());

    data.CustomDeck[4].Units = {8, 0, 2};
    // Slots run from 0 to 4. Saving slot 5 must end in a warning, without reading past the decks.
    data.SaveCustomDeck(4);
    data.SaveCustomDeck(3);
    data.SaveCustomDeck(5);
    // The question mark is the fallback for a missing key, which makes an empty deck stored as
    // empty text distinguishable from one that is not stored.
    EXPECT_EQ(save->GetString("CUSTOM_DECK_4", "?"), "8^0^2");
    EXPECT_EQ(save->GetString("CUSTOM_DECK_3", "?"), "");
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "SaveCustomDeck: there is no custom deck slot 5"));
}

TEST_F(GameDataTest, DeckEditsSaveOnlyTheCurrentRunsDeck)
{
    GameData& data = Boot();
    DeckData other;
    other.Units = {1, 2, 1};
    // RemoveUnit drops the first match and keeps the rest in order, so 1, 2, 1 becomes 2, 1.
    other.RemoveUnit(1);
    EXPECT_EQ(other.Units, (std::vector<int>{2, 1}));
    EXPECT_FALSE(save->HasKey("HaveSaved")) << "not the run's deck";

    // The reference matters: a save happens for this very deck object inside the current session,
    // and then only while HaveSession is true. A copy with the same units would behave like the
    // deck above.
    DeckData& deck = data.CurrentSession.CurrentDeckData;
    deck.Units = {1, 2, 1};
    deck.RemoveUnit(1);
    EXPECT_FALSE(save->HasKey("HaveSaved")) << "no run exists";
    data.HaveSession = true;
    // The deck holds 2 and 1, so -1 and 2 lie just outside its valid indices 0 and 1.
    deck.RemoveUnitAtIndex(-1);
    deck.RemoveUnitAtIndex(2);
    EXPECT_FALSE(save->HasKey("HaveSaved")) << "indices out of range change nothing";
    deck.RemoveUnit(7);
    EXPECT_EQ(save->GetInt("HaveSaved"), 1) << "removing an absent id still saves";
    // The first argument is the unit and the second the index. Index 9 lies beyond the end and is
    // ignored. Index 2 below equals the size, is still allowed, and appends unit 3.
    deck.AddUnitAtIndex(3, 9, true);
    EXPECT_EQ(deck.Units, (std::vector<int>{2, 1}));
    deck.AddUnitAtIndex(3, 2, true);
    EXPECT_EQ(save->GetString("TEMPORARY_SAVE_UNITS"), "2^1^3");
}

TEST_F(GameDataTest, DeckUnitsResolveThroughTheUnitList)
{
    GameData& data = Boot();
    DeckData deck;
    deck.Name = "Own name";
    // The two ends are the nearest invalid ids, one below zero and one past the last unit. They
    // are left out of the result, while the repeated 1 is kept twice.
    deck.Units = {-1, 1, 1, static_cast<int>(data.UnitList.size())};
    const auto& units = deck.GetAllUnit();
    ASSERT_EQ(units.size(), 2U);
    EXPECT_EQ(units[0], data.UnitList[1]);
    // The first entry is the main unit, and here it is -1. The deck therefore falls back to its
    // own name and has no profile image until RemoveMainCharacter moves unit 1 to the front.
    EXPECT_FALSE(deck.HasValidMainUnit());
    EXPECT_EQ(deck.DeckName(), "Own name");
    EXPECT_FALSE(deck.DeckProfile());
    EXPECT_TRUE(deck.CountTag(Vesk::Core::UnitTag::Valorien, 1));
    // Two entries resolve to unit 1 and the answer for 2 is still false, so the number is not an
    // inclusive minimum over the resolved entries.
    EXPECT_FALSE(deck.CountTag(Vesk::Core::UnitTag::Valorien, 2));
    deck.RemoveMainCharacter();
    EXPECT_EQ(deck.DeckName(), data.UnitList[1]->Name);
    EXPECT_EQ(deck.DeckProfile(), "Gameplay/Units/1P");

    // Changing the clone's tags and sides must not reach the shared record in UnitList, which
    // other decks also resolve to.
    auto clone = data.UnitList[0]->Clone();
    clone.Tags[0] = Vesk::Core::UnitTag::Fairy;
    clone.Side[0] = Vesk::Gameplay::SideType::Range;
    EXPECT_NE(data.UnitList[0]->Tags[0], Vesk::Core::UnitTag::Fairy);
    EXPECT_NE(data.UnitList[0]->Side[0], Vesk::Gameplay::SideType::Range);
}

TEST_F(GameDataTest, SessionSurvivesASaveAndLoad)
{
    GameData& data = Boot();
    auto& run = data.CurrentSession;
    run.Gold.SetValue(321);
    run.CurrentDeckData.Units = {0, 2, 3};
    Sin sin;
    sin.SinName = "Sin_Name_FirstBlood";
    sin.Ability = SinAbility::FirstBlood;
    // A sin loads from its definition.
    data.AvailableSin = {sin};
    sin.Level = 2;
    run.CurrentSins = {sin};
    run.MaxLP = 25;
    // Set well below the maximum of 25, so that the full life points after loading cannot be the
    // stored value coming back.
    run.CurrentLP.SetValue(3);
    run.CurrentNodeID = 12;
    run.Faction = 3;
    data.GrowthAbilities = {Vesk::Gameplay::VurorAbility{}};
    // This test does not call Save itself. All fields are set before this call, the last one
    // before the run is emptied, so whatever Load brings back must have been stored by then.
    data.AddVurorAbility(Vesk::Gameplay::VurorAbility{});
    // The one run, emptied, is what a continue fills again.
    Vesk::Gameplay::Session& loaded = run;
    loaded.SetupVersusSession();
    // Zeroing LV and clearing the abilities makes the later values of 2 and 1 come from Load, not
    // from what the object still held.
    loaded.LV = 0;
    loaded.VurorAbilities.clear();
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Gold.Value(), 321);
    EXPECT_EQ(loaded.CurrentDeckData.Units, run.CurrentDeckData.Units);
    EXPECT_EQ(loaded.GetSinLevel(SinAbility::FirstBlood), 2);
    EXPECT_EQ(loaded.LV, 2);
    EXPECT_EQ(loaded.VurorAbilities.size(), 1U);
    EXPECT_EQ(loaded.MaxLP, 25);
    EXPECT_EQ(loaded.CurrentLP.Value(), 25) << "a loaded run starts with full life points";
    EXPECT_EQ(loaded.CurrentNodeID, 12);
}

TEST_F(GameDataTest, ASavedRunKeepsItsFactionCountersAndItems)
{
    GameData& data = Boot();
    // The test indexes the first two records of both tables, so shorter tables must stop it here.
    ASSERT_GE(data.AvailableConsumable.size(), 2U);
    ASSERT_GE(data.AvailableEquipment.size(), 2U);
    auto& run = data.CurrentSession;
    run.Faction = 2;
    run.CurrentBP.SetValue(4);
    run.ThreatLevel.SetValue(1);
    // A clone is changed instead of the table's own record, which would otherwise carry the
    // upgrade into later lookups of that equipment.
    auto upgraded = data.AvailableEquipment[0]->Clone();
    upgraded->Upgraded = true;
    upgraded->Curse = Vesk::Core::Curse::None;
    // The two kinds alternate on purpose. Loading groups them, so positions 0, 1, 2, 3 come back
    // as 0, 2, 1, 3.
    run.Items = {data.AvailableConsumable[1], upgraded, data.AvailableConsumable[0], data.AvailableEquipment[1]->Clone()};
    run.Save("test");
    // Both flags are cleared so that finding them true afterwards proves that Load sets them on
    // GameData, besides filling the session.
    data.StoryMode = false;
    data.HaveSession = false;

    Vesk::Gameplay::Session loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(data.StoryMode && data.HaveSession && data.PlayWithBot) << "a continued run is a story";
    EXPECT_EQ(loaded.Faction, 2);
    EXPECT_EQ(loaded.CurrentBP.Value(), 4);
    EXPECT_EQ(loaded.ThreatLevel.Value(), 1);
    ASSERT_EQ(loaded.Items.size(), 4U);
    // Consumables first, then equipment, each in inventory order.
    EXPECT_EQ(loaded.Items[0], data.AvailableConsumable[1]) << "consumables are the table's records";
    EXPECT_EQ(loaded.Items[1], data.AvailableConsumable[0]);
    // Items holds both kinds behind a base pointer, and the cast gives null for anything that is
    // not equipment. The ASSERT that follows protects the reads of ID and Upgraded.
    const auto first = std::dynamic_pointer_cast<Vesk::Core::Equipment>(loaded.Items[2]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID, upgraded->ID);
    EXPECT_TRUE(first->Upgraded);
    EXPECT_NE(first.get(), data.AvailableEquipment[0].get()) << "equipment is a clone with its own state";
    EXPECT_EQ(loaded.Items[3]->ID, data.AvailableEquipment[1]->ID);
}

TEST_F(GameDataTest, BrokenSavedItemsAreSkippedWithAWarning)
{
    GameData& data = Boot();
    // Writes a complete run first, so that the two item keys replaced next are the sole damage and
    // Load can still succeed.
    data.CurrentSession.Save("test");
    // Three pieces are tested: one that is not a number, one unknown id and one real id. The real
    // one comes last, so it loads only if the bad pieces before it do not stop the reading.
    save->SetString("TEMPORARY_SAVE_ITEM_C", "x^99999^" + std::to_string(data.AvailableConsumable[0]->ID));
    // An equipment piece is an id and two flags joined by underscores. The 7 has no flags, 99999
    // is unknown, and the last piece has a real id but just one flag, so none of the three becomes
    // an item.
    save->SetString("TEMPORARY_SAVE_ITEM_EQ", "7^99999_false_false^" +
                                                  std::to_string(data.AvailableEquipment[0]->ID) + "_true");
    Vesk::Gameplay::Session loaded;
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.Items.size(), 1U);
    EXPECT_EQ(loaded.Items[0], data.AvailableConsumable[0]);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Saved consumable \"99999\" is unknown and was skipped"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Saved equipment \"7\" is unknown and was skipped"));
}

} // namespace
} // namespace test
