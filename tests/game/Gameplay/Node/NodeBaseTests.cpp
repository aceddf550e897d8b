// A node's visit: the order of walk, time, current node and save; the enemy deck of a battle
// node; the event a node draws; missing screens; the port; the way to the next world.

#include "tests/game/Gameplay/Node/NodeFixture.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Gameplay/Node/BattleNode.hpp"
#include "game/Gameplay/Node/BlackMarketNode.hpp"
#include "game/Gameplay/Node/BlackSmithNode.hpp"
#include "game/Gameplay/Node/ChurchNode.hpp"
#include "game/Gameplay/Node/EventNode.hpp"
#include "game/Gameplay/Node/NextworldNode.hpp"
#include "game/Gameplay/Node/PortNode.hpp"
#include "game/Gameplay/Node/TavernNode.hpp"
#include "game/Gameplay/Node/TreasureNode.hpp"
#include "game/UI/Run/GameEventPanel.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Gameplay::DeckData;
using Vesk::Gameplay::GameTime;
using Vesk::Gameplay::NodeBase;
using Vesk::Gameplay::WorldMapNodeType;

using NodeProceedTest = NodeFixture;

// Time, node ids and save change inside Proceed itself, while the played flag waits for the
// delayed step. The checks before the first Step and those after it keep the two halves apart.
TEST_F(NodeProceedTest, FirstVisitMovesTheRunAndSavesThenEmptiesTheNodeASecondLater)
{
    auto& node = MakeNode("Crossroads", WorldMapNodeType::Empty, 5);
    Step();
    // The run stands on another node than 5, which makes this a first visit. The old current id,
    // 2, must become the last id, replacing 1.
    Run().CurrentNodeID = 2;
    Run().LastedNodeID = 1;
    node.Proceed();
    EXPECT_EQ(Run().CurrentGameTime, GameTime::Midday);
    EXPECT_EQ(Run().CurrentNodeID, 5);
    EXPECT_EQ(Run().LastedNodeID, 2);
    EXPECT_EQ(Save->GetInt("HaveSaved", 0), 1);
    EXPECT_FALSE(node.WasPlayed);
    Step(SECOND / 2);
    EXPECT_FALSE(node.WasPlayed);
    // The flag is still off after 30 steps and on after 90, so it is set somewhere between, around
    // the one second mark.
    Step(SECOND);
    EXPECT_TRUE(node.WasPlayed);
}

TEST_F(NodeProceedTest, RevisitAdvancesTimeButNeitherSavesNorMovesTheRun)
{
    auto& node = MakeNode("Crossroads", WorldMapNodeType::Empty, 5);
    Step();
    // The run already stands on this node's id, which is what makes the visit a revisit.
    Run().CurrentNodeID = 5;
    Run().LastedNodeID = 2;
    const std::string before = SavedJson();
    node.Proceed();
    EXPECT_EQ(Run().CurrentGameTime, GameTime::Midday);
    EXPECT_EQ(Run().LastedNodeID, 2);
    // Compares the whole save text, so a write to any key during Proceed would show, not just one
    // to HaveSaved.
    EXPECT_EQ(SavedJson(), before);
}

TEST_F(NodeProceedTest, ReplayableNodeRunsItsLogicOnEveryVisitAndAPlayedOneNone)
{
    auto& replayable = MakeNode("Inn", WorldMapNodeType::Tavern, 1);
    replayable.Replayable = true;
    auto& played = MakeNode("Forge", WorldMapNodeType::Blacksmith, 2);
    played.WasPlayed = true;
    Step();
    // Both nodes are visited twice, and each round waits 62 steps so that the delayed logic has
    // run before the next visit begins.
    for (int visit = 0; visit < 2; ++visit) {
        replayable.Proceed();
        played.Proceed();
        Step(SECOND + 2);
    }
    // No screens exist in this fixture, so each run of a node's logic leaves one warning that
    // names its type. Counting those lines counts the runs: two for the replayable Tavern, none
    // for the Blacksmith already played.
    const auto warnings = Messages(LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("Tavern") != std::string::npos; }),
              2);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("Blacksmith") != std::string::npos; }),
              0);
    EXPECT_FALSE(replayable.WasPlayed);
    EXPECT_EQ(Run().CurrentGameTime, GameTime::Midnight);
}

// Each node is made with a wrong type, such as Tavern for a BattleNode. MakeNode writes that type
// after the component is added, so the class has to correct it later, during the Step.
TEST_F(NodeProceedTest, EachNodeClassForcesItsType)
{
    struct Case
    {
        NodeBase* Node;
        WorldMapNodeType Forced;
    };
    const std::vector<Case> cases = {
        {&MakeNode<Vesk::Gameplay::BattleNode>("A", WorldMapNodeType::Tavern, 0), WorldMapNodeType::Battle},
        {&MakeNode<Vesk::Gameplay::TavernNode>("B", WorldMapNodeType::Empty, 1), WorldMapNodeType::Tavern},
        {&MakeNode<Vesk::Gameplay::BlackSmithNode>("C", WorldMapNodeType::Empty, 2), WorldMapNodeType::Blacksmith},
        {&MakeNode<Vesk::Gameplay::BlackMarketNode>("D", WorldMapNodeType::Empty, 3),
         WorldMapNodeType::BlackMarket},
        {&MakeNode<Vesk::Gameplay::ChurchNode>("E", WorldMapNodeType::Empty, 4), WorldMapNodeType::Church},
        {&MakeNode<Vesk::Gameplay::TreasureNode>("F", WorldMapNodeType::Empty, 5), WorldMapNodeType::Treasure},
        {&MakeNode<Vesk::Gameplay::EventNode>("G", WorldMapNodeType::Empty, 6), WorldMapNodeType::Event},
        {&MakeNode<Vesk::Gameplay::PortNode>("H", WorldMapNodeType::Empty, 7), WorldMapNodeType::Port},
        {&MakeNode<Vesk::Gameplay::NextworldNode>("I", WorldMapNodeType::Empty, 8), WorldMapNodeType::NextWorld},
    };
    Step();
    for (const Case& c : cases) {
        EXPECT_EQ(c.Node->NodeType(), c.Forced) << c.Node->GetGameObject().GetName();
    }
}

TEST_F(NodeProceedTest, LayoutDefinitionMovesTheContentButNotThePlace)
{
    auto& from = MakeNode("From", WorldMapNodeType::Battle, 1);
    from.IsBossNode = true;
    from.EnemyDeckID = 4;
    from._overrideEventID = 2;
    from.IsWaterNode = true;
    auto& to = MakeNode("To", WorldMapNodeType::Church, 7);
    to.WasPlayed = true;
    // The definition carries the type, boss flag, deck id, event override and water flag. NodeID
    // and WasPlayed belong to the place on the map, so the target keeps 7 and true.
    const NodeBase::LayoutDefinition definition = from.CaptureLayoutDefinition();
    to.ApplyLayoutDefinition(&definition);
    // A null definition must leave the node as it is; if it reset anything, the checks below would
    // see the loss of the values just applied.
    to.ApplyLayoutDefinition(nullptr);
    EXPECT_EQ(to.NodeType(), WorldMapNodeType::Battle);
    EXPECT_TRUE(to.IsBossNode);
    EXPECT_EQ(to.EnemyDeckID, 4);
    EXPECT_EQ(to.CaptureLayoutDefinition().OverrideEventID, 2);
    EXPECT_TRUE(to.IsWaterNode);
    EXPECT_EQ(to.NodeID, 7);
    EXPECT_TRUE(to.WasPlayed);
}

// Each list holds an invalid deck and one valid deck whose id names the list.
class NodeDeckTest : public NodeFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates Data, which the rest of this method
        // fills.
        NodeFixture::SetUp();
        const auto lists = {&Data->MobDeckDataLV1, &Data->MobDeckDataLV2, &Data->MobDeckDataLV3,
                            &Data->MobDeckDataLV4, &Data->MobDeckDataLV5};
        // The level gives the ids: level 3 holds deck 31, which has no units, and deck 30, which
        // is valid. The invalid deck stands first, so taking the front of the list without a check
        // would give the wrong id.
        int level = 1;
        for (auto* list : lists) {
            *list = {Deck(level * 10 + 1, {}), Deck(level * 10, {Valid})};
            ++level;
        }
        // The battle table is read by index, so its order matters: index 0 is invalid through a
        // negative unit id, index 1 is deck 101.
        Data->BattleDeckData = {Deck(100, {-1}), Deck(101, {Valid})};
        // The unit id here equals the size of the unit list, one past its last index. With the
        // empty decks and the negative id, this gives three ways for a deck to be invalid.
        Data->BossDeckDataWorld1 = {Deck(211, {static_cast<int>(Data->UnitList.size())}), Deck(210, {Valid})};
        Data->BossDeckDataWorld2 = {Deck(221, {}), Deck(220, {Valid})};
        Data->BossDeckDataWorld3 = {Deck(231, {}), Deck(230, {Valid})};
    }

    static std::shared_ptr<DeckData> Deck(int id, std::vector<int> units)
    {
        auto deck = std::make_shared<DeckData>();
        deck->ID = id;
        deck->Units = std::move(units);
        return deck;
    }

    // A unit index that is in range as long as the unit list has at least two entries.
    static constexpr int Valid = 1;
};

TEST_F(NodeDeckTest, ResolvesTheEnemyDeckByBossFlagWorldAndDeckId)
{
    struct Case
    {
        const char* Name;
        WorldMapNodeType Type;
        bool Boss;
        int EnemyDeckID;
        int World;
        int Expected;
    };
    // For an ordinary battle, -3 and -5 pick the mob list of that level, and ids from 0 index the
    // two-entry battle table. Anything that gives no valid deck, such as 2, 0 or -6, ends at deck
    // 10 of level 1. A boss, by type or by flag, ignores the deck id and goes by the world, which
    // counts from 0: world 1 gives 220, world 2 gives 230, and world 4 gives 220 again.
    const std::vector<Case> cases = {
        {"mob level 3 skips its invalid deck", WorldMapNodeType::Battle, false, -3, 0, 30},
        {"mob level 5", WorldMapNodeType::Battle, false, -5, 0, 50},
        {"valid table deck", WorldMapNodeType::Battle, false, 1, 0, 101},
        {"id at the deck count falls back to level 1", WorldMapNodeType::Battle, false, 2, 0, 10},
        {"invalid table deck falls back to level 1", WorldMapNodeType::Battle, false, 0, 0, 10},
        {"id below -5 falls back to level 1", WorldMapNodeType::Battle, false, -6, 0, 10},
        {"boss battle in world 0", WorldMapNodeType::BossBattle, false, 1, 0, 210},
        {"boss node in world 1 uses the world-2 list", WorldMapNodeType::Battle, true, -1, 1, 220},
        {"boss node in world 2 uses the world-3 list", WorldMapNodeType::Battle, true, -1, 2, 230},
        {"boss node of a later world uses the world-2 list", WorldMapNodeType::Battle, true, -1, 4, 220},
    };
    auto& node = MakeNode("Ambush", WorldMapNodeType::Battle, 3);
    // One node serves all cases, as the deck is resolved afresh from the node's fields and the
    // run's world on each call.
    for (const Case& c : cases) {
        node._nodeType = c.Type;
        node.IsBossNode = c.Boss;
        node.EnemyDeckID = c.EnemyDeckID;
        Run().WorldIndex = c.World;
        const auto deck = node.ResolveEnemyDeck();
        ASSERT_NE(deck, nullptr) << c.Name;
        EXPECT_EQ(deck->ID, c.Expected) << c.Name;
    }
}

TEST_F(NodeDeckTest, ABossWithoutAValidBossDeckHasNoFallback)
{
    // Cuts the list to its first entry, the invalid deck 221. Level 1 still holds a valid deck, so
    // the null result shows that a boss does not fall back to the mob lists.
    Data->BossDeckDataWorld2.resize(1);
    auto& node = MakeNode("Lair", WorldMapNodeType::BossBattle, 3);
    Run().WorldIndex = 1;
    EXPECT_EQ(node.ResolveEnemyDeck(), nullptr);
}

TEST_F(NodeDeckTest, AnUnresolvableDeckLogsAndLeavesTheNodeUnplayed)
{
    // Both the battle table and the level 1 list must be empty; with deck 10 left, id 7 would fall
    // back to it and the battle would start.
    Data->MobDeckDataLV1.clear();
    Data->BattleDeckData.clear();
    auto& node = MakeNode<Vesk::Gameplay::BattleNode>("Ambush", WorldMapNodeType::Battle, 3);
    node.EnemyDeckID = 7;
    Step();
    const int fights = Run().FightId;
    node.Proceed();
    // Waits well past the one second delay, so the checks below also catch anything the delayed
    // step might have done.
    Step(2 * SECOND);
    EXPECT_THAT(Messages(LogLevel::Error),
                ::testing::ElementsAre("[NodeBase] Could not resolve a valid enemy deck for node 'Ambush' "
                                       "(NodeID: 3, Type: Battle, EnemyDeckID: 7)."));
    EXPECT_FALSE(node.WasPlayed);
    // The node must stay open in the save as well as in memory, so that the failed visit does not
    // use it up.
    EXPECT_EQ(Played(3), 0);
    EXPECT_EQ(Run().FightId, fights);
}

TEST_F(NodeDeckTest, AResolvedBattleSetsUpTheFightAndLoadsTheStoryBattle)
{
    // The scene gets an empty builder: it only has to be known under this name for the load to
    // succeed.
    Engine().RegisterScene("StoryBattle", 3, [](engine::Scene&) {});
    auto& node = MakeNode<Vesk::Gameplay::BattleNode>("Ambush", WorldMapNodeType::Battle, 3);
    // Index 1 of the battle table is deck 101, the id expected in the session after the load.
    node.EnemyDeckID = 1;
    node.IsFinalNode = true;
    Step();
    node.Proceed();
    Step(SECOND + 2);
    EXPECT_EQ(Engine().ActiveScene().GetName(), "StoryBattle");
    EXPECT_EQ(Run().NextBattleEnemyDeck.ID, 101);
    // Follows from IsFinalNode on the node; the session carries it across the scene change.
    EXPECT_TRUE(Run().EndOfGame);
    EXPECT_TRUE(Run().HasBattleEntryDateTimeSnapshot);
    EXPECT_TRUE(Messages(LogLevel::Error).empty());
}

// An event node with the event screen present.
class NodeEventTest : public NodeFixture
{
protected:
    void SetUp() override
    {
        NodeFixture::SetUp();
        auto& panel = Engine().ActiveScene().CreateObject("EventPanel");
        Window = &panel.AddComponent<engine::ui::UIWindow>();
        Panel = &panel.AddComponent<Vesk::UI::GameEventPanel>();
        // The panel's window and the event manager's panel are linked by hand, as no scene builder
        // does it here. Without the second link the node would find no event screen.
        Panel->_window.Reset(Window);
        Events->GameEventPanel = Panel;
        Step();
        // The window is closed after the first Step, so that an open window later can only come
        // from the visit.
        Window->HideInstant();
        Data->RefreshEvent();
        // The pool needs more than one event, so a draw leaves it smaller but not empty.
        ASSERT_GT(Data->CurrentGameEvents.size(), 1u);
    }

    // Visits a fresh event node with the override and waits for its step.
    void Visit(int overrideEventID)
    {
        auto& node = MakeNode<Vesk::Gameplay::EventNode>("Shrine", WorldMapNodeType::Event, 4);
        // Set before the Step and the visit, because the node reads the override when its delayed
        // logic runs.
        node._overrideEventID = overrideEventID;
        Step();
        node.Proceed();
        Step(SECOND + 2);
    }

    engine::ui::UIWindow* Window = nullptr;
    Vesk::UI::GameEventPanel* Panel = nullptr;
};

TEST_F(NodeEventTest, AFixedEventIsShownWithoutTouchingThePool)
{
    const std::size_t pool = Data->CurrentGameEvents.size();
    // The override is an index into AllGameEvent, so 0 means its first event and not "no
    // override".
    Visit(0);
    EXPECT_EQ(Panel->ShownEventId(), Data->AllGameEvent[0].eventID);
    EXPECT_EQ(Run().SinBossBattleID, -1);
    // A fixed event is not drawn, so it leaves the pool at its full size for later nodes.
    EXPECT_EQ(Data->CurrentGameEvents.size(), pool);
    EXPECT_TRUE(Window->IsOpen());
}

TEST_F(NodeEventTest, AnOverrideOutsideTheTableDrawsFromThePool)
{
    // This has to be a copy: the draw removes the event from the live pool, and the search below
    // must still find it.
    const auto pool = Data->CurrentGameEvents;
    // The table's size is the first index outside it, the nearest value that must count as no
    // override.
    Visit(static_cast<int>(Data->AllGameEvent.size()));
    ASSERT_FALSE(Panel->ShownEventId().empty());
    EXPECT_EQ(Data->CurrentGameEvents.size(), pool.size() - 1);
    EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [this](const auto& event) {
        return event.eventID == Panel->ShownEventId();
    }));
}

TEST_F(NodeEventTest, WithNoQualifyingEventTheScreenStaysClosedAndTheNodeCountsAsPlayed)
{
    // With -1 as override and an empty pool there is nothing to show. The node must still finish,
    // or the player could come back to it without end.
    Data->CurrentGameEvents.clear();
    Visit(-1);
    EXPECT_TRUE(Panel->ShownEventId().empty());
    EXPECT_FALSE(Window->IsOpen());
    EXPECT_EQ(Played(4), 1);
}

using NodeScreenTest = NodeFixture;

TEST_F(NodeScreenTest, ANodeWithoutItsScreenWarnsShowsTheNoticeAndCountsAsPlayed)
{
    Data->RefreshEvent();
    // Two of the types below are event nodes; the size is compared at the end to show that they
    // draw nothing while the screen is absent.
    const std::size_t pool = Data->CurrentGameEvents.size();
    const std::vector<WorldMapNodeType> types = {
        WorldMapNodeType::Tavern, WorldMapNodeType::Blacksmith, WorldMapNodeType::BlackMarket,
        WorldMapNodeType::Church, WorldMapNodeType::Treasure,   WorldMapNodeType::Event,
        WorldMapNodeType::EventCrisis, WorldMapNodeType::Cultist};
    // Ids run from 10 to 17, one for each type, so every visit is a first visit with its own key
    // in the save.
    int id = 10;
    for (const WorldMapNodeType type : types) {
        const std::string name(Vesk::Gameplay::WorldMapNodeTypeName(type));
        // The plain base class is enough, because the logic is chosen by the node's type and not
        // by its class.
        auto& node = MakeNode("Node" + name, type, id);
        Step();
        // Log and notice are reset after the Step and before each visit, so a message from the
        // round before cannot satisfy the checks.
        Logs().Clear();
        Notice->SetText("");
        node.Proceed();
        Step(SECOND + 2);
        EXPECT_THAT(Messages(LogLevel::Warning),
                    ::testing::ElementsAre("[NodeBase] The " + name + " screen is not built yet; node 'Node" + name +
                                           "' counts as played"));
        EXPECT_EQ(Notice->GetText(), Vesk::UI::VeskLocalizeManager::Localize(NodeBase::SCREEN_MISSING_KEY)) << name;
        EXPECT_EQ(Played(id), 1) << name;
        EXPECT_TRUE(node.WasPlayed) << name;
        ++id;
    }
    EXPECT_EQ(Data->CurrentGameEvents.size(), pool);
}

TEST_F(NodeScreenTest, APortMarksItselfPlayedAtOnceAndOpensNothing)
{
    auto& node = MakeNode<Vesk::Gameplay::PortNode>("Harbour", WorldMapNodeType::Port, 6);
    Step();
    node.Proceed();
    // Checked before any Step: a port writes its flag inside Proceed, unlike the nodes that wait
    // for the delayed step.
    EXPECT_EQ(Played(6), 1);
    Step(SECOND + 2);
    EXPECT_TRUE(Messages(LogLevel::Warning).empty());
    EXPECT_EQ(Notice->GetText(), "");
}

TEST_F(NodeScreenTest, TheNextWorldNodeLoadsTheNextMapWithNodeZeroCurrent)
{
    struct Case
    {
        int World;
        int Expected;
        const char* Scene;
    };
    // The world index goes up by one, and a negative index counts as 0 first: -2 leads to world 1,
    // not to -1.
    for (const Case& c : {Case{0, 1, "WorldMap1"}, Case{-2, 1, "WorldMap1"}, Case{1, 2, "WorldMap2"}}) {
        Engine().RegisterScene(c.Scene, -1, [](engine::Scene&) {});
        Run().WorldIndex = c.World;
        Run().CurrentNodeID = 3;
        Run().LastedNodeID = 2;
        auto& node = MakeNode<Vesk::Gameplay::NextworldNode>("Gate", WorldMapNodeType::NextWorld, 7);
        // From the second round on, the node is made in the scene the round before has loaded,
        // since MakeNode uses the active one.
        Step();
        node.Proceed();
        Step(SECOND + 2);
        EXPECT_EQ(Run().WorldIndex, c.Expected);
        // Both ids return to 0, so that ids 3 and 2 from the old map are not taken for places on
        // the new one.
        EXPECT_EQ(Run().CurrentNodeID, 0);
        EXPECT_EQ(Run().LastedNodeID, 0);
        EXPECT_EQ(Save->GetInt("TEMPORARY_SAVE_WORLDID", -1), c.Expected);
        EXPECT_EQ(Engine().ActiveScene().GetName(), c.Scene);
    }
}

TEST_F(NodeScreenTest, AMapNotBuiltYetLogsAnErrorAndTheGameStays)
{
    const std::string scene = Engine().ActiveScene().GetName();
    Run().WorldIndex = 2;
    // WorldMap2 is not registered in this test, so the load has no scene to go to. The call is
    // made directly, without a node, and must leave the active scene in place.
    Run().GoToWorldMap();
    Step();
    EXPECT_EQ(Engine().ActiveScene().GetName(), scene);
    EXPECT_THAT(Messages(LogLevel::Error),
                ::testing::ElementsAre("Scene \"WorldMap2\" is not built yet; the game stays in \"" + scene + "\""));
}

} // namespace
} // namespace test
