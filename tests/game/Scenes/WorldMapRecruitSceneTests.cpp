// The world map's recruit screen as its builder makes it: the recruit nodes name it, it
// opens over the map with three cards and the reroll price, a card's buy button buys
// its unit, and the close button hides the window.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneRecruit.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/RecruitPanel.hpp"

#include <cmath>

namespace test {
namespace {

using Vesk::Gameplay::NodeBase;
using Vesk::Gameplay::WorldMapNodeType;

// Builds the canvas, four map nodes and the recruit panel in one construction pass. The nodes'
// RecruitPanel is never assigned here, so a match in the first test comes from the game's own
// code.
class WorldMapRecruitSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        Data().HaveSession = true;
        // The buying test subtracts the card's price from this 1000, so it has to cover whatever
        // price is rolled.
        Run().Gold.SetValue(1000);
        Run().CurrentSquadSize.SetValue(10);
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        // The nodes exist before BuildRecruitPanel runs, and Battle is included as the one type
        // that must stay unlinked.
        for (const auto type : {WorldMapNodeType::Tavern, WorldMapNodeType::Church, WorldMapNodeType::BlackMarket,
                                WorldMapNodeType::Battle}) {
            auto& object = engine::GameObject::Create(std::string(Vesk::Gameplay::WorldMapNodeTypeName(type)), &canvas);
            engine::ui::RectTransform::Of(object);
            object.AddComponent<engine::ui::Button>();
            auto& node = object.AddComponent<NodeBase>();
            node._nodeType = type;
            Nodes.push_back(&node);
        }
        Panel = &Vesk::BuildRecruitPanel(canvas);
        Engine().EndConstruction();
        Step();
    }

    // Rounds to the nearest frame, as a plain cast would drop a whole frame when the float
    // quotient lands just under an integer.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }
    engine::ui::UIWindow& Window() { return *Panel->_window; }

    std::vector<NodeBase*> Nodes;
    Vesk::UI::RecruitPanel* Panel = nullptr;
};

TEST_F(WorldMapRecruitSceneTest, TheRecruitNodesNameTheScreenWhichStartsHidden)
{
    for (auto* node : Nodes) {
        // Both sides are booleans, so one line demands the link on Tavern, Church and BlackMarket
        // and its absence on Battle.
        EXPECT_EQ(node->RecruitPanel.Get() == Panel, node->NodeType() != WorldMapNodeType::Battle)
            << node->GetGameObject().GetName();
    }
    EXPECT_FALSE(Panel->GetGameObject().ActiveSelf());
    ASSERT_EQ(Panel->RecruitUnits.size(), 3u);
    EXPECT_TRUE(Panel->blessingToggle && Panel->rerollButton && Panel->closeButton && Panel->navigationComp);
}

TEST_F(WorldMapRecruitSceneTest, OpenedItBuysByTheCardsButtonAndClosesByItsOwn)
{
    Panel->RandomRecruitUnit(Vesk::Core::RecruitType::Tavern);
    Window().Show();
    Wait(2.0f);
    EXPECT_EQ(Panel->_rerollCost->GetText(), "150");
    // Taken before the click, so the expected gold comes from the price on offer and not from a
    // value read after the sale.
    const int price = Panel->recruitUnitCost[1];
    Panel->RecruitUnits[1]->BuyButton->Clicked.Raise();
    EXPECT_EQ(Run().Gold.Value(), 1000 - price);
    // A bought unit is appended, so it is the last one in the deck.
    EXPECT_EQ(Run().CurrentDeckData.Units.back(), Panel->recruitID[1]);
    EXPECT_EQ(Panel->navigationComp->firstSelectButton.Get(), Panel->RecruitUnits[0]->BuyButton.Get());
    // With card 1 sold, right from card 0 must land on card 2.
    EXPECT_EQ(Panel->RecruitUnits[0]->BuyButton->SelectOnRight.Get(), Panel->RecruitUnits[2]->BuyButton.Get())
        << "the link skips the sold card";

    static_cast<engine::ui::Button&>(*Panel->closeButton).Clicked.Raise();
    // The window gets 1.5 seconds to hide before its object is expected to be inactive.
    Wait(1.5f);
    EXPECT_FALSE(Panel->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace test
