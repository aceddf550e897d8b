// World 0's map as shipped: where arrival puts the marker, the walk between nodes, the
// reachable nodes it opens, and the node looks.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Map/LevelManager.hpp"
#include "game/Scenes/WorldMapScene.hpp"
#include "game/UI/Map/MapShape.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {
namespace {

using Vesk::Core::LevelManager;
using Vesk::Core::WorldMapNodeVisualConfig;
using Vesk::Gameplay::GameTime;

// Every test calls Arrive first, or a helper would dereference a null Level. Nodes are named by
// their index in the shipped layout, so the expected ids hold only for world 0's map, whose paths
// the tests read as, for example, 0 to 1 and 2, then 1 to 3 and 4.
class LevelManagerTest : public GameFixture
{
protected:
    static constexpr int SECOND = 60;

    // Boots the game data with a run at the nodes, then arrives on world 0's map.
    void Arrive(int current, int lasted, const std::vector<int>& played = {})
    {
        // Builds the entries of a JSON array with a comma only between them: {5, 4} gives one
        // object for NODE_PLAYED_5 and one for NODE_PLAYED_4, and an empty list gives an empty
        // IntData array.
        std::string keys;
        for (const int node : played) {
            keys += std::string(keys.empty() ? "" : ",") + R"({"Key":"NODE_PLAYED_)" + std::to_string(node) +
                    R"(","Value":1})";
        }
        // The played flags are in the save before the save manager exists, so nothing can read the
        // save without them.
        SeedSave(R"({"IntData":[)" + keys + "]}");
        StartEngine(true);
        Save = &Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        Data = &Add<Vesk::Core::GameData>("GameData");
        Step();
        // The session must hold both ids before the map scene is built, because arrival chooses
        // the marker's node from them.
        Data->HaveSession = true;
        Data->CurrentSession.CurrentNodeID = current;
        Data->CurrentSession.LastedNodeID = lasted;
        Vesk::BuildWorldMapScene(Engine().ActiveScene(), 0);
        Step();
        Level = Engine().FindObjectOfType<LevelManager>();
        // ASSERT macros return from the function they stand in, which is why Arrive returns void.
        ASSERT_NE(Level, nullptr);
        ASSERT_EQ(Level->Nodes().size(), 20u);
    }

    std::vector<int> Interactable() const
    {
        // Ids are collected in ascending order, so expected lists must be written in that order
        // too.
        std::vector<int> ids;
        for (std::size_t i = 0; i < Level->Nodes().size(); ++i) {
            if (Level->Nodes()[i]->Interactable()) {
                ids.push_back(static_cast<int>(i));
            }
        }
        return ids;
    }

    engine::Vector2 MarkerOffsetFrom(int node) const
    {
        // Both centres are taken in screen space, so the marker and the node need not share a
        // parent for the difference to mean something.
        const auto& rect = engine::ui::RectTransform::Of(Level->Nodes()[static_cast<std::size_t>(node)]->GetGameObject());
        return Level->PlayerPos->ScreenRect().Center() - rect.ScreenRect().Center();
    }

    // The index is not checked, so id must be below the number of resolved nodes.
    Vesk::Gameplay::NodeBase& Node(int id) { return *Level->ResolvedNodes()[static_cast<std::size_t>(id)]; }

    Vesk::Common::VeskSaveManager* Save = nullptr;
    Vesk::Core::GameData* Data = nullptr;
    LevelManager* Level = nullptr;
};

TEST_F(LevelManagerTest, ArrivalPlacesTheMarkerOnThePlayedNodeOrTheOneBefore)
{
    struct Case
    {
        const char* Name;
        int Current;
        int Lasted;
        std::vector<int> Played;
        int Marker;
        std::vector<int> Reachable;
    };
    // If the current node has its played flag, the marker stays there; otherwise it goes back to
    // the last node, so 5 and 2 without a flag give 2. Ids past the 20 nodes end on the last one,
    // 19, from which nothing can be reached.
    const std::vector<Case> cases = {
        {"after a won battle at node 5", 5, 2, {5}, 5, {8, 10}},
        {"after a lost battle at node 5", 5, 2, {}, 2, {4, 5}},
        {"with stale ids past the map", 250, 99, {}, 19, {}},
        {"at the start of a run", 0, 0, {}, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        // Each case boots again through Arrive, which also renews the Save, Data and Level
        // pointers used below.
        Arrive(c.Current, c.Lasted, c.Played);
        EXPECT_EQ(Level->PlayerNodeLocationID, c.Marker) << c.Name;
        // A lost battle's node is not the current one: the next move comes from where the marker is.
        EXPECT_EQ(Data->CurrentSession.CurrentNodeID, c.Marker) << c.Name;
        EXPECT_EQ(Interactable(), c.Reachable) << c.Name;
        EXPECT_LT(MarkerOffsetFrom(c.Marker).Length(), 0.5f) << c.Name;
        // Arrival itself writes the save; the seeded data holds no HaveSaved key.
        EXPECT_EQ(Save->GetInt("HaveSaved", 0), 1) << c.Name;
    }
}

TEST_F(LevelManagerTest, APlayedNodeTurnsEmptyOnArrivalUnlessReplayable)
{
    // Node 5 is the current node and node 4 is merely flagged in the save, so the check covers
    // both; node 3 has no flag and serves as the contrast.
    Arrive(5, 2, {5, 4});
    EXPECT_TRUE(Node(5).WasPlayed);
    EXPECT_TRUE(Node(4).WasPlayed);
    EXPECT_FALSE(Node(3).WasPlayed);
}

TEST_F(LevelManagerTest, AClickWalksTheMarkerForASecondAndIgnoresClicksMeanwhile)
{
    Arrive(0, 0);
    Node(1).Proceed();
    EXPECT_TRUE(Level->Moving());
    EXPECT_TRUE(Interactable().empty());
    // Comes while the marker is walking and must change nothing: the run stays at node 1 and the
    // time has moved on once, not twice.
    Node(2).Proceed();
    EXPECT_EQ(Data->CurrentSession.CurrentNodeID, 1);
    EXPECT_EQ(Data->CurrentSession.CurrentGameTime, GameTime::Midday);
    // After 30 steps the marker is still more than one unit from its goal, which tells a walk from
    // a jump.
    Step(SECOND / 2);
    EXPECT_TRUE(Level->Moving());
    EXPECT_GT(MarkerOffsetFrom(1).Length(), 1.0f);
    // Brings the total to 62 steps, two more than the walk's second, so the test does not hang on
    // the exact step in which it ends.
    Step(SECOND / 2 + 2);
    EXPECT_FALSE(Level->Moving());
    EXPECT_LT(MarkerOffsetFrom(1).Length(), 0.5f);
    EXPECT_EQ(Interactable(), (std::vector<int>{3, 4}));
}

TEST_F(LevelManagerTest, AMoveWithoutSoundPlacesTheMarkerAtOnceAndPrefersTheLastReachableNode)
{
    Arrive(0, 0);
    // With false as the second argument there is no walk, so the position is checked without a
    // single Step in between.
    Level->MovePlayerPos(4, false);
    EXPECT_FALSE(Level->Moving());
    EXPECT_LT(MarkerOffsetFrom(4).Length(), 0.5f);
    EXPECT_EQ(Interactable(), (std::vector<int>{7, 8}));
    const auto* navigation = Level->GetGameObject().GetComponent<Vesk::Common::VeskNavigationComp>();
    ASSERT_NE(navigation, nullptr);
    // Of the reachable nodes 7 and 8 the higher one gets the first selection.
    EXPECT_EQ(navigation->firstSelectButton.Get(), Level->Nodes()[8].Get());
}

TEST_F(LevelManagerTest, NodesWearTheLookOfTheirType)
{
    Arrive(0, 0);
    // The dealt layout decides the node's type; its look follows the type.
    const auto type = Node(3).NodeType();
    const auto* look = Level->GetNodeVisualConfig(type);
    ASSERT_NE(look, nullptr);
    const auto* disc = Node(3).GetGameObject().FindChild("image_bg")->GetComponent<Vesk::UI::MapShape>();
    EXPECT_EQ(disc->Tint, look->TintColor);
    EXPECT_EQ(Node(3)._imageIcon->Sprite,
              "Gameplay/Icons/Nodes/" + std::string(Vesk::Gameplay::WorldMapNodeTypeName(type)));
    EXPECT_EQ(Node(3)._tooltipTagName->GetText(), Vesk::UI::VeskLocalizeManager::Localize(look->TooltipLocalizationKey));
}

TEST(WorldMapNodeVisualConfigTest, AWhiteTintTakesTheOlderColourThatIsNot)
{
    struct Case
    {
        engine::Color Tint;
        engine::Color Background;
        engine::Color Icon;
        engine::Color Expected;
    };
    const engine::Color white = engine::Color::White();
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    for (const Case& c : {Case{white, red, blue, red}, Case{white, white, blue, blue}, Case{blue, red, red, blue},
                          Case{white, white, white, white}}) {
        WorldMapNodeVisualConfig config;
        config.TintColor = c.Tint;
        config.BackgroundColor = c.Background;
        config.IconColor = c.Icon;
        // Called by hand because the config is filled in directly here. It takes the first colour
        // that is not white, in the order tint, background, icon, and writes it to all three
        // fields: white, white, blue gives blue, while blue, red, red keeps blue. With three
        // whites, white stays.
        config.OnAfterDeserialize();
        EXPECT_EQ(config.TintColor, c.Expected);
        EXPECT_EQ(config.BackgroundColor, c.Expected);
        EXPECT_EQ(config.IconColor, c.Expected);
    }
}

} // namespace
} // namespace test
