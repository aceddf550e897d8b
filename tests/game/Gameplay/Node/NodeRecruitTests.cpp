// The recruit nodes roll their offers on the node's recruit screen before their own
// screen opens, and a move to another node makes every recruit screen forget its offers.

#include "tests/game/UI/Run/RecruitPanelFixture.hpp"

#include "game/UI/Run/BlackMarketPanel.hpp"
#include "game/UI/Run/BlackSmithPanel.hpp"
#include "game/UI/Run/Church/ChurchPanel.hpp"
#include "game/UI/Run/TavernPanel.hpp"

#include <functional>

namespace test {
namespace {

using Vesk::Core::RecruitType;
using Vesk::Gameplay::WorldMapNodeType;

// A node screen that notes whether the offers were rolled when it opened.
struct ScreenProbe : engine::Component
{
    // Set by the test after the component is added, so it is null until then.
    Vesk::UI::RecruitPanel* Panel = nullptr;
    bool OpenedAfterRoll = false;

    // The null test covers an enable that comes before Panel is set, which counts as no roll. Each
    // enable overwrites the result, so the last one before the check is what the test reads.
    void OnEnable() override { OpenedAfterRoll = Panel != nullptr && !Panel->recruitID.empty(); }
};

class NodeRecruitTest : public RecruitPanelFixture
{
};

TEST_F(NodeRecruitTest, EachRecruitNodeRollsItsKindBeforeItsScreenOpens)
{
    using Screens = Vesk::Core::GameEventManager;
    // Puts the node's own screen on the probe's object and names it in the scene's screens.
    using Attach = std::function<void(Screens&, engine::GameObject&)>;
    // One row of the table. A Kind of None marks a node whose screen must open without a roll.
    struct Case
    {
        WorldMapNodeType Type;
        RecruitType Kind;
        Attach Screen;
    };
    const std::vector<Case> cases{
        {WorldMapNodeType::Tavern, RecruitType::Tavern,
         [](Screens& s, engine::GameObject& o) { s.TavernPanel = &o.AddComponent<Vesk::UI::TavernPanel>(); }},
        {WorldMapNodeType::Church, RecruitType::Church,
         [](Screens& s, engine::GameObject& o) { s.ChurchPanel = &o.AddComponent<Vesk::UI::ChurchPanel>(); }},
        {WorldMapNodeType::BlackMarket, RecruitType::BlackMarket,
         [](Screens& s, engine::GameObject& o) { s.BlackMarketPanel = &o.AddComponent<Vesk::UI::BlackMarketPanel>(); }},
        {WorldMapNodeType::Blacksmith, RecruitType::None,
         [](Screens& s, engine::GameObject& o) { s.BlackSmithPanel = &o.AddComponent<Vesk::UI::BlackSmithPanel>(); }},
    };
    int id = 1;
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(Vesk::Gameplay::WorldMapNodeTypeName(row.Type)));
        // All rows share this panel. Offers left by one row would make the probe of the next read
        // true, and the Blacksmith row, which expects no roll, could fail for that reason.
        Panel->recruitID.clear();
        auto& screenObject = engine::GameObject::Create("Screen" + std::to_string(id));
        auto& probe = screenObject.AddComponent<ScreenProbe>();
        probe.Panel = Panel;
        // The screen starts inactive, so the ActiveSelf check below shows that the node opened it,
        // and that opening is the enable the probe has to record.
        screenObject.SetActive(false);
        row.Screen(*Events, screenObject);
        auto& node = MakeNode("Node" + std::to_string(id), row.Type, id);
        node.RecruitPanel.Reset(Panel);
        ++id;
        Step();
        node.Proceed();
        // The screen is looked at after a wait, so an opening that comes some frames after Proceed
        // still counts.
        Step(SECOND + 2);
        ASSERT_TRUE(screenObject.ActiveSelf());
        // Tavern, Church and BlackMarket expect true here; Blacksmith, with Kind None, expects
        // false.
        EXPECT_EQ(probe.OpenedAfterRoll, row.Kind != RecruitType::None);
        if (row.Kind != RecruitType::None) {
            EXPECT_EQ(Panel->CurrentRecruitType(), row.Kind);
            // The cache is asked for by node id and kind together, so this also shows the roll was
            // stored for the node just entered.
            EXPECT_TRUE(Panel->ShouldReuseCachedRecruits(node.NodeID, row.Kind));
        }
    }
}

TEST_F(NodeRecruitTest, ANodeChangeClearsEveryRecruitCacheAndARevisitNone)
{
    // A second panel on an inactive object, to show that forgetting reaches screens that are not
    // open.
    auto& hidden = MakePanel("HiddenRecruitPanel");
    hidden.GetGameObject().SetActive(false);
    auto& here = MakeNode("Here", WorldMapNodeType::Empty, 1);
    auto& there = MakeNode("There", WorldMapNodeType::Empty, 2);
    // The offers are rolled while node 1 is current, so Proceed on "Here" (id 1) is a revisit and
    // Proceed on "There" (id 2) is a change.
    Run().CurrentNodeID = 1;
    Panel->RandomRecruitUnit(RecruitType::Tavern);
    hidden.RandomRecruitUnit(RecruitType::Church);
    Step();

    here.Proceed();
    EXPECT_TRUE(Panel->ShouldReuseCachedRecruits(1, RecruitType::Tavern)) << "a revisit keeps the offers";
    EXPECT_TRUE(hidden.ShouldReuseCachedRecruits(1, RecruitType::Church));

    // The same questions about node 1 are asked as before, so the move alone accounts for the
    // different answers.
    there.Proceed();
    EXPECT_FALSE(Panel->ShouldReuseCachedRecruits(1, RecruitType::Tavern));
    EXPECT_FALSE(hidden.ShouldReuseCachedRecruits(1, RecruitType::Church)) << "inactive screens too";
}

} // namespace
} // namespace test
