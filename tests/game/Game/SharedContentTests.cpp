#include "tests/game/support/GameFixture.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/ContentTables.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/BoardLayout.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace test {
namespace {

using engine::LogLevel;
using namespace Vesk::Core;
using Vesk::Gameplay::BoardLayout;

constexpr const char* UNIT_HEADER = "Name,RealName,Description,ResourcePath,Tag1,Tag2,Tag3,Lore,Tier,HP,"
                                    "Attack,Side,Effect,EvoToID,RecruitType,Note,"
                                    "WikiID,UnitCondition\n";

std::string UnitRow(const std::string& name, int wikiId)
{
    return name +
           ",Real,Desc,Gameplay/Units/"
           "x,Human,None,None,Lore,Follower,3,1,Attack;Defend;None;None;None;Defend,{},0,1,," +
           std::to_string(wikiId) + ",0\n";
}

// Tiles in a row from west to east.
std::string Board(int tiles)
{
    nlohmann::json board = {{"BlueHQTile", 0}, {"RedHQTile", 1}, {"Tiles", nlohmann::json::array()}};
    for (int id = 0; id < tiles; ++id) {
        const int east = id + 1 < tiles ? id + 1 : -1;
        board["Tiles"].push_back({{"Position", {id, 0, 0}}, {"Neighbours", {east, id - 1, -1, -1, -1, -1}}});
    }
    return board.dump();
}

// Each test starts with nothing parsed, so its first load parses and later ones may not.
class SharedContentTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ContentTables::ClearCache();
        BoardLayout::ClearCache();
    }

    ContentLists LoadUnits()
    {
        ContentLists lists;
        ContentTables::LoadUnits(engine::Resources(AssetsRoot()), lists);
        return lists;
    }

    static GameData& StartGameData(engine::Engine& engine)
    {
        engine.ActiveScene().CreateObject("VeskSaveManager").AddComponent<Vesk::Common::VeskSaveManager>();
        GameData& data = engine.ActiveScene().CreateObject("GameData").AddComponent<GameData>();
        engine.RunFrame(FRAME);
        return data;
    }
};

TEST_F(SharedContentTest, TwoEnginesChangeTheirOwnRecordsWithoutTouchingTheOther)
{
    GameData& first = StartGameData(StartEngine(true));
    ASSERT_FALSE(first.UnitList.empty());
    ASSERT_FALSE(first.AvailableConsumable.empty());
    ASSERT_FALSE(first.AvailableEquipment.empty());
    ASSERT_FALSE(first.MobDeckDataLV1.empty());
    const int hp = first.UnitList[0]->HP;
    const int cost = first.AvailableConsumable[0]->cost;
    const int param = first.AvailableEquipment[0]->Param;
    const std::vector<int> deckUnits = first.MobDeckDataLV1[0]->Units;
    first.UnitList[0]->HP += 100;
    first.AvailableConsumable[0]->cost += 100;
    first.AvailableEquipment[0]->Param += 100;
    first.MobDeckDataLV1[0]->Units.push_back(1);

    engine::Engine secondEngine(engine::EngineConfig{KALDRUN_TEST_ASSETS});
    GameData& second = StartGameData(secondEngine);
    ASSERT_EQ(second.UnitList.size(), first.UnitList.size());
    EXPECT_EQ(second.UnitList[0]->HP, hp);
    EXPECT_EQ(second.AvailableConsumable[0]->cost, cost);
    EXPECT_EQ(second.AvailableEquipment[0]->Param, param);
    EXPECT_EQ(second.MobDeckDataLV1[0]->Units, deckUnits);

    // A deck in a level list is the same deck as in the list of all decks, in each engine's copy.
    const auto& all = second.BattleDeckData;
    EXPECT_NE(std::find(all.begin(), all.end(), second.MobDeckDataLV1[0]), all.end());
    second.UnitList[0]->HP = 1;
    EXPECT_EQ(first.UnitList[0]->HP, hp + 100);
    EXPECT_EQ(first.MobDeckDataLV1[0]->Units.size(), deckUnits.size() + 1);
}

TEST_F(SharedContentTest, AChangedTableOrCodexOrderIsParsedAgain)
{
    WriteAsset("UnitsData.csv", UNIT_HEADER + UnitRow("A", 0) + UnitRow("B", 1));
    ASSERT_EQ(LoadUnits().UnitList.size(), 2U);

    WriteAsset("UnitsData.csv", UNIT_HEADER + UnitRow("A", 0) + UnitRow("B", 1) + UnitRow("C", 2));
    const ContentLists grown = LoadUnits();
    ASSERT_EQ(grown.UnitList.size(), 3U);
    EXPECT_EQ(grown.UnitList[2]->Name, "C");
    EXPECT_EQ(grown.UnitList[2]->WikiID, 2);

    WriteAsset("UnitCodexOrder.json", R"({"UnitIds":[2]})");
    const ContentLists reordered = LoadUnits();
    EXPECT_EQ(reordered.UnitList[2]->WikiID, 0) << "the codex order puts C first";
    EXPECT_EQ(reordered.UnitList[0]->WikiID, 1);

    // The same texts from a store in memory give the same records.
    ContentLists fromMemory;
    ContentTables::LoadUnits(engine::Resources::InMemory({{"UnitsData.csv", UNIT_HEADER + UnitRow("A", 0)}}),
                             fromMemory);
    ASSERT_EQ(fromMemory.UnitList.size(), 1U);
    EXPECT_EQ(fromMemory.UnitList[0]->WikiID, 0);
}

TEST_F(SharedContentTest, ALoadOfTextParsedBeforeWritesTheSameLines)
{
    WriteAsset("UnitsData.csv", UNIT_HEADER + UnitRow("A", 0) + "short,row\n" + UnitRow("B", 1));
    WriteAsset("ItemConsumeData.csv",
               "Name,Path,Target,Usage,Param,Sub,Desc,Cost,Available\nPotion,p,0,x,1,0,d,5,1");
    WriteAsset("BattleDeckData.csv", "Header\nshort");
    WriteAsset("UnitCodexOrder.json", R"({"UnitIds":[1,"x"]})");
    const engine::Resources resources(AssetsRoot());
    ContentLists first;
    ContentTables::LoadAll(resources, first);
    const std::vector<engine::LogLine> lines = Logs().Lines();
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "Row 2 has missing values: short,row"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "UnitList loaded from CSV with 2 units."));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "ItemEquipmentData.csv not found in Resources!"));

    Logs().Clear();
    ContentLists again;
    ContentTables::LoadAll(resources, again);
    EXPECT_EQ(Logs().Lines(), lines);
}

TEST_F(SharedContentTest, EachBoardLoadIsItsOwnCopyAndAChangedBoardIsReadAgain)
{
    WriteAsset("Data/Board.json", Board(2));
    StartEngine();
    auto layout = BoardLayout::Load("Data/Board");
    ASSERT_TRUE(layout.has_value());
    layout->Tiles[0].Neighbours[0] = -1;
    const auto again = BoardLayout::Load("Data/Board");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Tiles[0].Neighbours[0], 1);

    WriteAsset("Data/Board.json", Board(3));
    const auto grown = BoardLayout::Load("Data/Board");
    ASSERT_TRUE(grown.has_value());
    EXPECT_EQ(grown->Tiles.size(), 3U);

    // A broken board is not kept: every load says so again.
    WriteAsset("Data/Board.json", R"({"BlueHQTile":5,"RedHQTile":1,"Tiles":[]})");
    for (int load = 0; load < 2; ++load) {
        Logs().Clear();
        EXPECT_FALSE(BoardLayout::Load("Data/Board").has_value());
        EXPECT_EQ(Messages(LogLevel::Error),
                  std::vector<std::string>{"Board layout names a missing headquarters, candidate or row tile"});
    }
}

} // namespace
} // namespace test
