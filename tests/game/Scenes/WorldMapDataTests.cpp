// Authored world maps: the shipped ones load, and a broken file gives no map and an error
// naming the fault.

#include "engine/resources/Resources.hpp"
#include "game/Scenes/WorldMapData.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace test {
namespace {

using Vesk::WorldMapData;

TEST(WorldMapDataTest, TheShippedMapsAndLooksLoad)
{
    const engine::Resources resources(KALDRUN_TEST_ASSETS);
    // One list collects the errors of every load below, so the empty check at the end covers each
    // map as well as the look.
    std::vector<std::string> errors;
    for (int world = 0; world < WorldMapData::WORLD_COUNT; ++world) {
        const auto map = WorldMapData::Load(resources, world, errors);
        ASSERT_TRUE(map.has_value()) << world;
        EXPECT_GE(map->Nodes.size(), 18u);
        EXPECT_LE(map->Nodes.size(), 24u);
        EXPECT_EQ(map->ShuffleGroups.size(), 2u);
    }
    const auto look = WorldMapData::LoadLook(resources, errors);
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(look->NodeTypes.size(), 13u);
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST(WorldMapDataTest, ABrokenMapGivesNoMapAndNamesTheFault)
{
    // This node reaches node 1, so it is valid only in a list of at least two. Placed first in the
    // cases below, it makes the bad entry node 1 and shows that the error carries the right index.
    const std::string good = R"({"Type": "Battle", "Position": [10, 20], "Reachable": [1]})";
    const std::string other = R"({"Type": "Port", "Position": [30, 20]})";
    struct Case
    {
        std::string Json;
        std::string Error;
    };
    std::string tooMany = R"({"Nodes": [)";
    // Builds 100 nodes, one more than the 99 allowed. The comma goes before each entry but the
    // first, which keeps the text valid JSON.
    for (int i = 0; i < 100; ++i) {
        tooMany += std::string(i == 0 ? "" : ",") + other;
    }
    tooMany += "]}";
    // Each case holds a single fault, so its message cannot be hidden by another one. A root that
    // is not an object and an empty node list share one message. In the reach case the index 1
    // does exist, but it is the node itself, which is refused too.
    const std::vector<Case> cases = {
        {"[]", "World map \"Test\" has no \"Nodes\" list"},
        {R"({"Nodes": []})", "World map \"Test\" has no \"Nodes\" list"},
        {tooMany, "World map \"Test\" has 100 nodes; a map holds at most 99"},
        {R"({"Nodes": [)" + good + R"(, {"Type": "Castle", "Position": [1, 2]}]})",
         "World map \"Test\" node 1 has no known \"Type\""},
        {R"({"Nodes": [)" + good + R"(, {"Type": "Port", "Position": [1]}]})",
         "World map \"Test\" node 1 needs a \"Position\" of two numbers"},
        {R"({"Nodes": [)" + good + R"(, {"Type": "Port", "Position": [1, 2], "Water": "yes"}]})",
         "World map \"Test\" node 1: \"Water\" has the wrong type"},
        {R"({"Nodes": [)" + good + "," + R"({"Type": "Port", "Position": [1, 2], "Reachable": [1]}]})",
         "World map \"Test\" node 1 reaches 1, which is not another node"},
        {R"({"Nodes": [)" + good + "," + other + R"(], "ShuffleGroups": [{"NodeTypes": ["Shop"]}]})",
         "World map \"Test\" shuffle group 0 names an unknown node type \"Shop\""},
    };
    for (const Case& c : cases) {
        // A fresh list for each case lets ElementsAre demand exactly one error, with nothing
        // carried over from the case before.
        std::vector<std::string> errors;
        // The JSON library throws on malformed text before Parse is reached, so every case has to
        // be well-formed and wrong only in its content.
        EXPECT_FALSE(WorldMapData::Parse(nlohmann::json::parse(c.Json), "Test", errors).has_value()) << c.Error;
        EXPECT_THAT(errors, ::testing::ElementsAre(c.Error));
    }
}

TEST(WorldMapDataTest, AMapKeepsItsNodesInOrderWithTheirContent)
{
    std::vector<std::string> errors;
    // The first node leaves out the optional fields and the second sets them, so one map covers
    // both forms. The file's names differ from the members: Water fills IsWaterNode, Locked fills
    // LockPosition, Event fills OverrideEventID, and the flag Battle becomes a BattleType. The
    // deck number -3 must come through with its sign.
    const auto map = WorldMapData::Parse(
        nlohmann::json::parse(R"({"Name": "WorldMap1", "Nodes": [
            {"Name": "Gate", "Type": "Empty", "Position": [70, 330], "Reachable": [1]},
            {"Name": "Ferry", "Type": "Tavern", "Position": [200, 120], "Water": true, "Battle": true,
             "EnemyDeck": -3, "Event": 4, "Tutorial": true, "Locked": true}]})"),
        "Test", errors);
    // The message reads the first error only if there is one, as front() on an empty vector is
    // undefined.
    ASSERT_TRUE(map.has_value()) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(map->Name, "WorldMap1");
    ASSERT_EQ(map->Nodes.size(), 2u);
    EXPECT_EQ(map->Nodes[0].Reachable, std::vector<int>{1});
    const auto& ferry = map->Nodes[1];
    EXPECT_EQ(ferry.Type, Vesk::Gameplay::WorldMapNodeType::Tavern);
    EXPECT_TRUE(ferry.IsWaterNode && ferry.TutorialNode && ferry.LockPosition);
    EXPECT_EQ(ferry.BattleType, Vesk::Gameplay::BattleType::Battle);
    EXPECT_EQ(ferry.EnemyDeckID, -3);
    EXPECT_EQ(ferry.OverrideEventID, 4);
    EXPECT_EQ(ferry.Position.x, 200.0f);
}

} // namespace
} // namespace test
