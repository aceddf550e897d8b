// The level manager's layout on a small map: the saved mapping reused, a damaged one
// replaced with a warning, water kept by the place, the identity saved when nothing
// shuffles, and the developer reshuffle.

#include "tests/game/Gameplay/Node/NodeFixture.hpp"

#include "game/Gameplay/Map/LevelManager.hpp"
#include "game/Gameplay/Node/BattleNode.hpp"

#include "engine/core/Random.hpp"

namespace test {
namespace {

using Vesk::Core::LevelManager;
using Vesk::Gameplay::NodeBase;
using Vesk::Gameplay::WorldMapLayout;
using Vesk::Gameplay::WorldMapNodeType;

// Checks how the level manager turns a saved or freshly dealt mapping into the types its nodes
// show. A mapping is a comma-separated list in which the number at a place names the node whose
// authored type appears there. The tests create nodes first, then the manager, run a frame, write
// text under the manager's save key and call PrepareNodeLayouts, whose flag forces a new deal.
// Results are read back from the node types, the saved text, the logged warnings and the random
// stream. Manager stays null until BuildMap or the test sets it, so Saved() must not be called
// earlier.
class WorldMapLayoutLevelManagerTest : public NodeFixture
{
protected:
    // Four nodes in a row, 0 -> 1 -> 2 -> 3: battle, tavern, battle, event; the level manager
    // shuffles battles, taverns and events unless told otherwise.
    void BuildMap(bool withGroup = true)
    {
        const WorldMapNodeType types[] = {WorldMapNodeType::Battle, WorldMapNodeType::Tavern,
                                          WorldMapNodeType::Battle, WorldMapNodeType::Event};
        for (int i = 0; i < 4; ++i) {
            Nodes.push_back(&MakeNode("Node" + std::to_string(i), types[i], i));
        }
        // Links run forward, from a node to its successor, and the last node lists nothing.
        // Neighbours on the map are therefore consecutive entries of Nodes, which the forced-deal
        // test relies on.
        for (int i = 0; i + 1 < 4; ++i) {
            Nodes[static_cast<std::size_t>(i)]->ReachableNode.emplace_back(
                Nodes[static_cast<std::size_t>(i) + 1]->GetGameObject().GetComponent<engine::ui::Button>());
        }
        Manager = &Add<LevelManager>("LevelManager");
        engine::GameObject& marker = Engine().ActiveScene().CreateObject(LevelManager::PLAYER_LOCATION_NAME);
        marker.SetParent(&Manager->GetGameObject());
        engine::ui::RectTransform::Of(marker);
        if (withGroup) {
            // The one enabled group names the three types used above, so the four places can trade
            // with one another. Without it no place belongs to a group.
            Manager->_nodeShuffleGroups.push_back(
                {"All", true, {WorldMapNodeType::Battle, WorldMapNodeType::Tavern, WorldMapNodeType::Event}});
        }
        Step();
    }
    // Nodes holds the places in index order and never changes after BuildMap, so entry i is the
    // type now shown at place i, whatever was authored there.
    std::vector<WorldMapNodeType> Types() const
    {
        std::vector<WorldMapNodeType> types;
        for (const NodeBase* node : Nodes) {
            types.push_back(node->NodeType());
        }
        return types;
    }
    std::string Saved() const { return Save->GetString(Manager->GetLayoutSaveKey()); }

    std::vector<NodeBase*> Nodes;
    LevelManager* Manager = nullptr;
};

TEST_F(WorldMapLayoutLevelManagerTest, SavedLayoutIsReusedWithoutADeal)
{
    BuildMap();
    EXPECT_EQ(Manager->GetLayoutSaveKey(),
              std::string(WorldMapLayout::LayoutSaveKeyPrefix) + Engine().ActiveScene().GetName());
    // Place 1 takes definition 3, the event, and place 3 takes definition 1, the tavern; places 0
    // and 2 keep their battles.
    Save->SetString(Manager->GetLayoutSaveKey(), "0,3,2,1");
    // The state is copied before the call because any draw from the stream would change it, even
    // if the resulting map happened to look the same.
    const auto stream = engine::Random::GetState();
    Manager->PrepareNodeLayouts(false);
    EXPECT_EQ(Types(), (std::vector{WorldMapNodeType::Battle, WorldMapNodeType::Event, WorldMapNodeType::Battle,
                                    WorldMapNodeType::Tavern}));
    EXPECT_EQ(Saved(), "0,3,2,1");
    EXPECT_EQ(engine::Random::GetState(), stream) << "no deal was made";
    EXPECT_THAT(Messages(engine::LogLevel::Warning), ::testing::IsEmpty());
}

TEST_F(WorldMapLayoutLevelManagerTest, DamagedSavedLayoutIsDealtAgainWithAWarning)
{
    BuildMap();
    // The damage in turn: 1 appears twice, one entry is missing, an entry is no number, 4 lies
    // outside 0 to 3, and a comma stands with no numbers at all.
    for (const char* damaged : {"0,1,1,3", "0,1,2", "0,1,2,x", "0,1,2,4", ","}) {
        Save->SetString(Manager->GetLayoutSaveKey(), damaged);
        Manager->PrepareNodeLayouts(false);
        EXPECT_TRUE(WorldMapLayout::Parse(Saved(), 4).has_value()) << damaged << " replaced by \"" << Saved() << '"';
        // This has to stop the test, since back() on an empty list is undefined. The last message
        // is the one compared, so it has to quote the text damaged in this round.
        ASSERT_FALSE(Messages(engine::LogLevel::Warning).empty());
        EXPECT_THAT(Messages(engine::LogLevel::Warning).back(),
                    ::testing::HasSubstr(Manager->GetLayoutSaveKey() + " \"" + damaged + "\" does not fit"));
    }
}

TEST_F(WorldMapLayoutLevelManagerTest, WaterBelongsToThePlace)
{
    auto& harbour = MakeNode("Harbour", WorldMapNodeType::Battle, 0);
    harbour.IsWaterNode = true;
    auto& field = MakeNode("Field", WorldMapNodeType::Tavern, 1);
    Manager = &Add<LevelManager>("LevelManager");
    Step();
    // The two definitions trade places. The type moves with the definition, while the water flag
    // stays on the node object that was authored with it.
    Save->SetString(Manager->GetLayoutSaveKey(), "1,0");
    Manager->PrepareNodeLayouts(false);
    EXPECT_EQ(harbour.NodeType(), WorldMapNodeType::Tavern);
    EXPECT_TRUE(harbour.IsWaterNode) << "a tavern dealt onto water is a water tavern";
    EXPECT_EQ(field.NodeType(), WorldMapNodeType::Battle);
    EXPECT_FALSE(field.IsWaterNode) << "a battle authored on water is a land battle here";
}

TEST_F(WorldMapLayoutLevelManagerTest, ANodeClassKeepsItsForcedType)
{
    auto& tavern = MakeNode("Inn", WorldMapNodeType::Tavern, 0);
    auto& battle = MakeNode<Vesk::Gameplay::BattleNode>("Field", WorldMapNodeType::Battle, 1);
    Manager = &Add<LevelManager>("LevelManager");
    Step();
    // The swap asks the BattleNode to become a tavern, which its class overrides. The plain node
    // does take the battle, so the map ends with two battles and no tavern.
    Save->SetString(Manager->GetLayoutSaveKey(), "1,0");
    Manager->PrepareNodeLayouts(false);
    EXPECT_EQ(tavern.NodeType(), WorldMapNodeType::Battle);
    EXPECT_EQ(battle.NodeType(), WorldMapNodeType::Battle);
}

TEST_F(WorldMapLayoutLevelManagerTest, NothingToShuffleSavesTheIdentity)
{
    BuildMap(false);
    Manager->PrepareNodeLayouts(false);
    EXPECT_EQ(Saved(), "0,1,2,3");
    EXPECT_EQ(Types(), (std::vector{WorldMapNodeType::Battle, WorldMapNodeType::Tavern, WorldMapNodeType::Battle,
                                    WorldMapNodeType::Event}));
}

TEST_F(WorldMapLayoutLevelManagerTest, WithoutPersistenceNothingIsReadOrWritten)
{
    BuildMap(false);
    Manager->_persistRandomizedLayout = false;
    // Applied, this mapping would put definition 3, the event, on place 0. A battle still standing
    // there shows that it was not read, and the unchanged text that nothing was written.
    Save->SetString(Manager->GetLayoutSaveKey(), "3,2,1,0");
    Manager->PrepareNodeLayouts(false);
    EXPECT_EQ(Saved(), "3,2,1,0");
    EXPECT_EQ(Types().front(), WorldMapNodeType::Battle) << "the saved value is not applied";
}

TEST_F(WorldMapLayoutLevelManagerTest, ForcedDealIgnoresAValidSavedLayout)
{
    BuildMap();
    // Valid, but it puts the two battles side by side; a deal never keeps that here.
    Save->SetString(Manager->GetLayoutSaveKey(), "0,2,1,3");
    // The saved text reads as battle, battle, tavern, event. It passes Parse, so without the
    // forcing flag it would be reused as it is.
    Manager->PrepareNodeLayouts(true);
    EXPECT_NE(Saved(), "0,2,1,3");
    ASSERT_TRUE(WorldMapLayout::Parse(Saved(), 4).has_value());
    const auto types = Types();
    // The row is linked from each node to the next, so comparing consecutive types covers its
    // links.
    for (std::size_t i = 0; i + 1 < types.size(); ++i) {
        EXPECT_NE(types[i], types[i + 1]) << i;
    }
}

TEST_F(WorldMapLayoutLevelManagerTest, DeveloperReshuffleDealsAnewAndPutsTheMarkerOnTheCurrentNode)
{
    BuildMap();
    Manager->PrepareNodeLayouts(false);
    Save->SetString(Manager->GetLayoutSaveKey(), "");
    // The run stands on node 2 before the reshuffle, so the marker's location has a definite value
    // to be compared with afterwards.
    Run().CurrentNodeID = 2;
    Manager->ReshuffleNodeLayoutForDebug();
    EXPECT_TRUE(WorldMapLayout::Parse(Saved(), 4).has_value()) << "saved again";
    EXPECT_EQ(Manager->PlayerNodeLocationID, 2);
}

TEST_F(WorldMapLayoutLevelManagerTest, DeveloperReshuffleWithoutNodesWarns)
{
    // BuildMap is skipped on purpose: the manager starts in a scene where the test has made no
    // nodes.
    Manager = &Add<LevelManager>("LevelManager");
    Step();
    Manager->ReshuffleNodeLayoutForDebug();
    EXPECT_THAT(Messages(engine::LogLevel::Warning),
                ::testing::Contains("LevelManager could not reshuffle nodes because no node components were resolved."));
}

} // namespace
} // namespace test
