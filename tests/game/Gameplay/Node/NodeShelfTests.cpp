// The shelves a node visit touches: every cache forgotten on a change of node, and the
// treasure node's shelf rolled and opened.

#include "tests/game/Gameplay/Node/NodeFixture.hpp"
#include "tests/game/UI/Run/TestShelf.hpp"

#include "game/Gameplay/Node/TreasureNode.hpp"

namespace test {
namespace {

using Vesk::Gameplay::WorldMapNodeType;
using Vesk::UI::ShopPanel;
using Vesk::UI::ShopType;

class NodeShelfTest : public NodeFixture
{
protected:
    // Gives room and gold enough for the purchases, so a sale cannot fail for lack of either. Node
    // 2 is current from the start, which makes the first Proceed on a node with id 2 a revisit.
    void SetUp() override
    {
        NodeFixture::SetUp();
        Run().CurrentBagSize.SetValue(5);
        Run().Gold.SetValue(1000);
        Run().CurrentNodeID = 2;
    }
};

TEST_F(NodeShelfTest, AChangeOfNodeForgetsEveryShelfButARevisitKeepsThem)
{
    ShopPanel& open = MakeTestShelf("TavernShelf");
    ShopPanel& closed = MakeTestShelf("MarketShelf");
    Step();
    for (ShopPanel* shelf : {&open, &closed}) {
        // Selling slot 0 marks the shelf. While the cache stands, another RandomItem call leaves
        // the slot sold; after a forget, the same call fills it again.
        shelf->RandomItem(0, ShopType::Regular, 0);
        shelf->Purchase(0);
        ASSERT_FALSE(shelf->IsSlotAvailable(0));
    }
    // Deactivated after its sale, so the change of node has to reach a shelf that is not open.
    closed.GetGameObject().SetActive(false);
    auto& node = MakeNode("Crossroads", WorldMapNodeType::Empty, 2);
    Step();
    node.Proceed();
    for (ShopPanel* shelf : {&open, &closed}) {
        shelf->RandomItem(0, ShopType::Regular, 0);
        EXPECT_FALSE(shelf->IsSlotAvailable(0)) << shelf->GetGameObject().GetName() << ": a revisit keeps the shelf";
    }
    // Away and back: the shelves were not opened elsewhere, so only the change of node forgets them.
    auto& next = MakeNode("Well", WorldMapNodeType::Empty, 3);
    Step();
    next.Proceed();
    // Node 2 is again the id the shelves were rolled under. A shelf that merely compared ids would
    // still show slot 0 as sold.
    node.Proceed();
    for (ShopPanel* shelf : {&open, &closed}) {
        shelf->RandomItem(0, ShopType::Regular, 0);
        EXPECT_TRUE(shelf->IsSlotAvailable(0)) << shelf->GetGameObject().GetName() << ": a new visit rolls afresh";
    }
}

TEST_F(NodeShelfTest, ATreasureNodeOpensAFreeShelfOfEverything)
{
    ShopPanel& treasure = MakeTestShelf("Treasure");
    // Closed beforehand, so that finding it active later is the node's doing.
    treasure.GetGameObject().SetActive(false);
    Events->ShopPanel = &treasure;
    auto& node = MakeNode<Vesk::Gameplay::TreasureNode>("Chest", WorldMapNodeType::Treasure, 4);
    Step();
    node.Proceed();
    Step(SECOND + 2);
    EXPECT_TRUE(treasure.GetGameObject().ActiveSelf());
    EXPECT_TRUE(treasure.IsTresure);
    // One zero for each of the three slots.
    EXPECT_EQ(treasure.ItemCosts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Played(4), 0) << "played once the treasure is taken or closed";
    // Takes the last of the three slots. One purchase is enough to raise the node's played count
    // from 0 to 1 and to put one item in the run.
    treasure.Purchase(2);
    EXPECT_EQ(Played(4), 1);
    EXPECT_EQ(Run().Items.size(), 1U);
}

} // namespace
} // namespace test
