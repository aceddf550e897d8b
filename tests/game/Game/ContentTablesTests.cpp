#include "tests/game/support/GameFixture.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Game/ContentTables.hpp"

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Core::ContentLists;
using Vesk::Core::ContentTables;
using Vesk::Core::UnitTag;
using Vesk::Gameplay::SideType;

constexpr const char* UNIT_HEADER =
    "Name,RealName,Description,ResourcePath,Tag1,Tag2,Tag3,Lore,Tier,HP,Attack,Side,Effect,EvoToID,RecruitType,Note,"
    "WikiID,UnitCondition";
constexpr const char* SIDES = "Attack;Defend;None;None;None;Defend";

std::string UnitRow(const std::string& name, const std::string& tags = "Human,None,None",
                    const std::string& effect = "{}", const std::string& tail = "0,1,,0")
{
    return name + ",Real,Desc,Gameplay/Units/x," + tags + ",Lore,Follower,3,1," + SIDES + "," + effect + "," + tail;
}

class ContentTablesTest : public GameFixture
{
protected:
    ContentLists Load(const std::string& table, const std::string& text)
    {
        WriteAsset(table + ".csv", text);
        engine::Resources resources(AssetsRoot());
        ContentLists lists;
        if (table == "UnitsData") {
            ContentTables::LoadUnits(resources, lists);
        } else if (table == "ItemConsumeData") {
            ContentTables::LoadConsumables(resources, lists);
        } else if (table == "ItemEquipmentData") {
            ContentTables::LoadEquipment(resources, lists);
        } else {
            ContentTables::LoadBattleDecks(resources, lists);
        }
        return lists;
    }
};

TEST_F(ContentTablesTest, UnitIdsFollowLinesAndBadRowsAreReportedAndSkipped)
{
    const std::string thirteen = "A,B,C,D,Human,None,None,L,Follower,1,1," + std::string(SIDES) + ",{}";
    const std::string text = std::string(UNIT_HEADER) + "\r\n" + UnitRow("U0") + "\n" + "   \n" + UnitRow("U2") +
                             "\r\n" + "short,row\n" + thirteen + "\n" + UnitRow("U5", "human,None,None") + "\n" +
                             UnitRow("U6");
    const ContentLists lists = Load("UnitsData", text);

    ASSERT_EQ(lists.UnitList.size(), 3U);
    EXPECT_EQ(lists.UnitList[0]->ID, 0);
    EXPECT_EQ(lists.UnitList[1]->ID, 2) << "the blank line still uses up id 1";
    EXPECT_EQ(lists.UnitList[2]->ID, 6);
    EXPECT_EQ(lists.UnitList[1]->PortraitPath, "Gameplay/Units/2P");
    const auto errors = Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3U);
    EXPECT_EQ(errors[0], "Row 4 has missing values: short,row");
    EXPECT_THAT(errors[1], ::testing::StartsWith("Error parsing row 5: " + thirteen + ". Exception: "));
    EXPECT_THAT(errors[2], ::testing::StartsWith("Error parsing row 6: " + UnitRow("U5", "human,None,None") +
                                                 ". Exception: 'human' is not a unit tag"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "UnitList loaded from CSV with 3 units."));
}

TEST_F(ContentTablesTest, UnitColumnsReadNamesNumbersAndTheAbilityCell)
{
    struct Case
    {
        std::string Tags;
        std::string Effect;
        std::string Tail;
        std::vector<UnitTag> ExpectedTags;
        int ExpectedType;
        int ExpectedValue;
        int ExpectedCondition;
    };
    const std::vector<Case> cases = {
        {"Human,6,None", R"("{""Type"":1;""Value"":4;""SubValue"":2}")", "0,1,,0,-2", {UnitTag::Human, UnitTag::Human, UnitTag::None}, 1, 4, -2},
        {"Goblin,Monster,Fairy", R"({"Type":3})", "0,1,,0", {UnitTag::Goblin, UnitTag::Monster, UnitTag::Fairy}, 3, 0, 0},
        {"None,None,None", "{}", "0,1,,0,x", {UnitTag::None, UnitTag::None, UnitTag::None}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Logs().Clear();
        const ContentLists lists = Load("UnitsData", std::string(UNIT_HEADER) + "\n" + UnitRow("U", c.Tags, c.Effect, c.Tail));
        ASSERT_EQ(lists.UnitList.size(), 1U) << c.Effect;
        const auto& unit = *lists.UnitList[0];
        EXPECT_EQ(unit.Tags, c.ExpectedTags);
        ASSERT_TRUE(unit.Effect);
        EXPECT_EQ(static_cast<int>(unit.Effect->Type), c.ExpectedType);
        EXPECT_EQ(unit.Effect->Value, c.ExpectedValue);
        EXPECT_EQ(unit.UnitCondition, c.ExpectedCondition);
        EXPECT_EQ(unit.Side, (std::vector<SideType>{SideType::Attack, SideType::Defend, SideType::None, SideType::None,
                                                    SideType::None, SideType::Defend}));
        EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
    }
}

TEST_F(ContentTablesTest, AnIntegerBeyondIntRangeSkipsItsRow)
{
    const std::string edges = UnitRow("Edges", "None,None,None", R"({"Value":2147483647;"SubValue":-2147483648})");
    for (const std::string number : {"4294967297", "-4294967297", "2147483648"}) {
        Logs().Clear();
        const std::string inAbility = UnitRow("A", "None,None,None", R"({"Value":)" + number + "}");
        const std::string inCell = UnitRow("C", "None,None,None", "{}", "0,1,," + number);
        const ContentLists lists =
            Load("UnitsData", std::string(UNIT_HEADER) + "\n" + edges + "\n" + inAbility + "\n" + inCell);
        ASSERT_EQ(lists.UnitList.size(), 1U) << number;
        ASSERT_TRUE(lists.UnitList[0]->Effect);
        EXPECT_EQ(lists.UnitList[0]->Effect->Value, 2147483647);
        EXPECT_EQ(lists.UnitList[0]->Effect->SubValue, -2147483648);
        EXPECT_EQ(Messages(LogLevel::Error),
                  (std::vector<std::string>{
                      "Error parsing row 2: " + inAbility + ". Exception: the ability's Value " + number +
                          " is out of range",
                      "Error parsing row 3: " + inCell + ". Exception: '" + number + "' in column 16 is not an integer"}));

        const ContentLists items = Load("ItemConsumeData", "header\nHerb,Items/0,1,1,2,0,Desc," + number + ",1,");
        EXPECT_TRUE(items.AvailableConsumable.empty()) << number;
        EXPECT_TRUE(Logs().ContainsFragment(LogLevel::Error, "Error parsing row 1: Herb")) << number;
    }
}

TEST_F(ContentTablesTest, ItemsKeepAvailableRowsAndAFinalLineBreakCostsOneError)
{
    const ContentLists lists = Load("ItemConsumeData", "header\n"
                                                       "Herb,Items/0,1,1,2,0,Desc,100,1,\n"
                                                       "Hidden,Items/1,1,1,2,0,Desc,100,0,\n"
                                                       "Bad,Items/2,x,1,2,0,Desc,100,1,\n"
                                                       "Powder,Items/3,2,10,1,0,Desc,150,1,\n");
    ASSERT_EQ(lists.AvailableConsumable.size(), 2U);
    EXPECT_EQ(lists.AvailableConsumable[1]->ID, 3);
    EXPECT_EQ(lists.AvailableConsumable[1]->Icon, "Items/3");
    const auto errors = Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_THAT(errors[0], ::testing::StartsWith("Error parsing row 3: Bad,Items/2,x,1,2,0,Desc,100,1,. Exception: "));
    EXPECT_THAT(errors[1], ::testing::StartsWith("Error parsing row 5: . Exception: "));
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "Consumables loaded from CSV with 2 items."));

    const ContentLists equipment = Load("ItemEquipmentData", "header\n"
                                                             "Sword,E/0,0,200,1,1,0,0,0,D,UD,,1,\n"
                                                             "Mail,E/1,3,300,23,2,0,1,1,D,UD,CD,01,");
    ASSERT_EQ(equipment.AvailableEquipment.size(), 1U) << "\"01\" is not the text \"1\"";
    EXPECT_EQ(equipment.AvailableEquipment[0]->GetDescription(true), "UD");
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "Equipment loaded from CSV with 1 items."));
}

std::string DeckRow(const std::string& terrain, const std::vector<std::string>& units, const std::vector<std::string>& sins,
                    const std::string& kind, const std::string& level)
{
    std::string row = "key,Deck," + terrain;
    for (std::size_t i = 0; i < 15; ++i) {
        row += "," + (i < units.size() ? units[i] : std::string());
    }
    for (std::size_t i = 0; i < 15; ++i) {
        row += "," + (i < sins.size() ? sins[i] : std::string("0"));
    }
    return row + "," + kind + "," + level;
}

TEST_F(ContentTablesTest, DecksGoToTheirLevelAndBossLists)
{
    const std::vector<std::tuple<std::string, std::string, std::string>> placement = {
        {"1", "3", ""},    {"1", "4", "LV1"}, {"1", "6", "LV2"}, {"1", "7", "LV3"}, {"1", "10", "LV4"},
        {"1", "11", "LV5"}, {"1", "40", "LV5"}, {"4", "0", "W1"}, {"5", "99", "W2"}, {"7", "1", "W3"}, {"2", "5", ""}};
    std::string text = "header";
    for (const auto& [kind, level, list] : placement) {
        text.append("\n").append(DeckRow("0", {"1"}, {}, kind, level));
    }
    const ContentLists lists = Load("BattleDeckData", text);
    EXPECT_EQ(lists.BattleDeckData.size(), placement.size());
    const std::map<std::string, const ContentLists::DeckList*> named = {
        {"LV1", &lists.MobDeckDataLV1}, {"LV2", &lists.MobDeckDataLV2},     {"LV3", &lists.MobDeckDataLV3},
        {"LV4", &lists.MobDeckDataLV4}, {"LV5", &lists.MobDeckDataLV5},     {"W1", &lists.BossDeckDataWorld1},
        {"W2", &lists.BossDeckDataWorld2}, {"W3", &lists.BossDeckDataWorld3}};
    for (const auto& [name, list] : named) {
        std::vector<int> expected;
        for (std::size_t i = 0; i < placement.size(); ++i) {
            if (std::get<2>(placement[i]) == name) {
                expected.push_back(static_cast<int>(i));
            }
        }
        std::vector<int> ids;
        for (const auto& deck : *list) {
            ids.push_back(deck->ID);
        }
        EXPECT_EQ(ids, expected) << name;
    }
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "Battle Deck loaded from CSV with 11 items."));
}

TEST_F(ContentTablesTest, DeckCellsAreReadWithTheirWarnings)
{
    const std::string text = "header\nshort,row\n" + DeckRow("x", {"12", "", "7", "junk"}, {"", "4", "0", "999"}, "1", "4") +
                             "\n" + DeckRow("12", {}, {}, "1", "level");
    const ContentLists lists = Load("BattleDeckData", text);
    ASSERT_EQ(lists.BattleDeckData.size(), 2U);
    const auto& deck = *lists.BattleDeckData[0];
    EXPECT_EQ(deck.ID, 1);
    EXPECT_EQ(deck.Units, (std::vector<int>{12, 7}));
    EXPECT_EQ(deck.SinBuff, (std::vector<Vesk::Gameplay::SinAbility>{Vesk::Gameplay::SinAbility::CovetousPriceCut}));
    EXPECT_EQ(deck.ManipulateTerrain, Vesk::Gameplay::TerrainType::None);
    EXPECT_EQ(lists.BattleDeckData[1]->ManipulateTerrain, Vesk::Gameplay::TerrainType::GoldMine);
    EXPECT_EQ(Messages(LogLevel::Warning),
              (std::vector<std::string>{"Skipping row 1: not enough data columns.",
                                        "Row 2: Invalid terrain value 'x'. Defaulting to 0.",
                                        "Row 2: Invalid sin ability at column 18: ''",
                                        "Row 2: Invalid sin ability at column 21: '999'",
                                        "Row 3: Invalid deck level. The deck is kept in no level list."}));
}

TEST_F(ContentTablesTest, AMissingTableKeepsItsListsAndSaysSo)
{
    engine::Resources resources(AssetsRoot());
    ContentLists lists;
    lists.UnitList.push_back(std::make_shared<Vesk::Core::UnitData>());
    ContentTables::LoadAll(resources, lists);
    EXPECT_EQ(lists.UnitList.size(), 1U);
    EXPECT_EQ(Messages(LogLevel::Error),
              (std::vector<std::string>{"UnitsData.csv not found in Resources!", "ItemConsumeData.csv not found in Resources!",
                                        "ItemEquipmentData.csv not found in Resources!",
                                        "BattleDeckData.csv not found in Resources!"}));
}

TEST_F(ContentTablesTest, CodexOrderNumbersGroupsWithoutGaps)
{
    // Units 0/1 share table WikiID 5, 2/3 share 9, unit 4 has 7.
    std::string text = UNIT_HEADER;
    for (const auto& [evo, wiki] : std::vector<std::pair<int, int>>{{1, 5}, {0, 5}, {3, 9}, {0, 9}, {0, 7}}) {
        text.append("\n").append(UnitRow("U", "None,None,None", "{}", std::to_string(evo) + ",1,," + std::to_string(wiki)));
    }
    WriteAsset("UnitCodexOrder.json", R"({"UnitIds": [3, 2, -1, 40, 1]})");
    const ContentLists lists = Load("UnitsData", text);
    std::vector<int> wiki;
    for (const auto& unit : lists.UnitList) {
        wiki.push_back(unit->WikiID);
    }
    EXPECT_EQ(wiki, (std::vector<int>{1, 1, 0, 0, 2}));

    WriteAsset("UnitCodexOrder.json", R"({"UnitIds": []})");
    const ContentLists unordered = Load("UnitsData", text);
    EXPECT_EQ(unordered.UnitList[4]->WikiID, 7) << "an empty order keeps the table's numbers";
}

TEST_F(ContentTablesTest, CodexOrderSkipsEntriesThatAreNoUnitId)
{
    std::string text = UNIT_HEADER;
    for (const auto& [evo, wiki] : std::vector<std::pair<int, int>>{{1, 5}, {0, 5}, {3, 9}, {0, 9}, {0, 7}}) {
        text.append("\n").append(UnitRow("U", "None,None,None", "{}", std::to_string(evo) + ",1,," + std::to_string(wiki)));
    }
    // 4294967297 would wrap round onto unit 1 if read straight into an int.
    WriteAsset("UnitCodexOrder.json", R"({"UnitIds": [3, 4294967297, "x", 2, -1, 40, 1]})");
    const ContentLists lists = Load("UnitsData", text);
    std::vector<int> wiki;
    for (const auto& unit : lists.UnitList) {
        wiki.push_back(unit->WikiID);
    }
    EXPECT_EQ(wiki, (std::vector<int>{1, 1, 0, 0, 2}));
    EXPECT_EQ(Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "UnitCodexOrder: an entry of UnitIds is not a unit id (4294967297); it was skipped",
                  "UnitCodexOrder: an entry of UnitIds is not a unit id (\"x\"); it was skipped"}));
}

} // namespace
} // namespace test
