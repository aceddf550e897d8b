// The world map's shelf screens as the scene builds them: all switched off and set on the
// scene's references, a card's buy button buying its item, the feast button feasting and
// the close button shutting the screen.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Gameplay/Map/GameEventManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneEquipment.hpp"
#include "game/Scenes/WorldMapSceneRecruit.hpp"
#include "game/Scenes/WorldMapSceneShops.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/BlackMarketPanel.hpp"
#include "game/UI/Run/BlackSmithPanel.hpp"
#include "game/UI/Run/RunNodeScreen.hpp"
#include "game/UI/Run/ShopPanel.hpp"
#include "game/UI/Run/TavernPanel.hpp"

#include <algorithm>
#include <vector>

namespace test {
namespace {

// Hangs the shop screens on one GameEventManager, through which the tests reach each panel.
class WorldMapShopsSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        Data().HaveSession = true;
        Run().Gold.SetValue(1000);
        Run().CurrentBagSize.SetValue(5);
        // The first test reads the save key NODE_PLAYED_4, whose number matches this node id, so
        // the two change together.
        Run().CurrentNodeID = 4;
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        screens = &Engine().ActiveScene().CreateObject("GameEventManager").AddComponent<Vesk::Core::GameEventManager>();
        // The recruit panel and equipment screens are built as arguments, so both exist before
        // BuildShopScreens starts. C++ does not fix which of the two is built first, so neither
        // may depend on the other.
        Vesk::BuildShopScreens(canvas, *screens, Vesk::BuildRecruitPanel(canvas), Vesk::BuildEquipmentScreens(canvas));
        Engine().EndConstruction();
        Step();
    }

    // Presses the button at a path below the screen. A failed ASSERT returns from this helper
    // only, so the calling test carries on with its own checks.
    static void Press(engine::GameObject& screen, const std::string& path)
    {
        engine::GameObject* object = screen.FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
    }

    Vesk::Core::GameEventManager* screens = nullptr;
};

TEST_F(WorldMapShopsSceneTest, EveryShelfScreenIsBuiltSwitchedOffAndNothingIsPlayed)
{
    ASSERT_TRUE(screens->TavernPanel);
    ASSERT_TRUE(screens->BlackSmithPanel);
    ASSERT_TRUE(screens->BlackMarketPanel);
    ASSERT_TRUE(screens->ShopPanel);
    EXPECT_FALSE(screens->TavernPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screens->BlackSmithPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screens->BlackMarketPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screens->ShopPanel->GetGameObject().ActiveSelf());
    // The tavern and black market each hold a shelf inside a node screen, while ShopPanel is a
    // shelf itself, hence the differing access.
    for (Vesk::UI::ShopPanel* shelf :
         {screens->TavernPanel->ShopPanel.Get(), screens->BlackMarketPanel->ShopPanel.Get(), screens->ShopPanel.Get()}) {
        EXPECT_EQ(shelf->ItemButtons.size(), 3U);
        EXPECT_TRUE(shelf->closeButton);
        EXPECT_TRUE(shelf->ReRollButton);
    }
    // The default of 0 makes a missing key count as not played, so the check fails only if some
    // other value was stored.
    EXPECT_EQ(Vesk::Common::VeskSaveManager::Instance()->GetInt("NODE_PLAYED_4", 0), 0);
}

TEST_F(WorldMapShopsSceneTest, TheTavernsButtonsBuyFeastAndClose)
{
    Vesk::UI::TavernPanel& tavern = *screens->TavernPanel;
    // The screen was built switched off, so it is activated before Show.
    tavern.GetGameObject().SetActive(true);
    tavern.Show();
    Step(90);
    // Costs and buttons share an index, so this is the price of the card pressed next, read before
    // the purchase.
    const int price = tavern.ShopPanel->ItemCosts()[1];
    tavern.ShopPanel->ItemButtons[1]->BuyButton->Press();
    EXPECT_EQ(Run().Items.size(), 1U);
    EXPECT_EQ(Run().Gold.Value(), 1000 - price);
    Press(tavern.GetGameObject(), "Body/Feast");
    // The first feast takes 50, after which the label reads -100. With a card price of 120, say,
    // the gold goes 1000, 880, 830.
    EXPECT_EQ(Run().Gold.Value(), 1000 - price - 50);
    EXPECT_EQ(tavern.FeastCost->GetText(), "-100");
    Press(tavern.GetGameObject(), "Body/Shelf/Close");
    Step(60);
    EXPECT_FALSE(tavern.GetGameObject().ActiveSelf());
}

// Keyboard and gamepad reach every button of a node screen's bottom row: left and right walk
// the row from the close button, and up from the row lands on a card.
struct ButtonRow
{
    // Selects the panel in Screen() and also names the test case, so it must be unique and made of
    // letters, digits or underscores.
    const char* Screen;
    // Button paths in walking order from the close button: each entry is the left neighbour of the
    // one before it.
    std::vector<const char*> RightToLeft;
};

class WorldMapShopsRowTest : public WorldMapShopsSceneTest, public ::testing::WithParamInterface<ButtonRow>
{
protected:
    // Names other than the first two give the BlackSmithPanel, so a new screen needs its own
    // branch here.
    Vesk::UI::RunNodeScreen& Screen(const std::string& name) const
    {
        if (name == "TavernPanel") {
            return *screens->TavernPanel;
        }
        if (name == "BlackMarketPanel") {
            return *screens->BlackMarketPanel;
        }
        return *screens->BlackSmithPanel;
    }
};

TEST_P(WorldMapShopsRowTest, LeftAndRightWalkTheRowAndUpReachesACard)
{
    Vesk::UI::RunNodeScreen& screen = Screen(GetParam().Screen);
    screen.GetGameObject().SetActive(true);
    screen.Show();
    Step(90);
    std::vector<engine::ui::Selectable*> row;
    for (const char* path : GetParam().RightToLeft) {
        engine::GameObject* object = screen.GetGameObject().FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        row.push_back(object->GetComponent<engine::ui::Button>());
    }
    const engine::Vector2 left{-1.0f, 0.0f};
    const engine::Vector2 right{1.0f, 0.0f};
    const engine::Vector2 up{0.0f, 1.0f};
    // Each neighbouring pair is checked both ways: four buttons give three pairs and six checks.
    // Writing i + 1 < size keeps an empty row from wrapping an unsigned subtraction.
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        EXPECT_EQ(row[i]->FindSelectable(left), row[i + 1]) << GetParam().RightToLeft[i] << " left";
        EXPECT_EQ(row[i + 1]->FindSelectable(right), row[i]) << GetParam().RightToLeft[i + 1] << " right";
    }
    const auto& cards = screen.ShopPanel->ItemButtons;
    for (std::size_t i = 0; i < row.size(); ++i) {
        engine::ui::Selectable* above = row[i]->FindSelectable(up);
        // Whichever card is reached will do. The null test comes first so that a missing neighbour
        // cannot match a card whose BuyButton is unset.
        const bool onCard = std::any_of(cards.begin(), cards.end(), [above](const auto& card) {
            return above != nullptr && card->BuyButton.Get() == above;
        });
        EXPECT_TRUE(onCard) << GetParam().RightToLeft[i] << " up";
    }
}

INSTANTIATE_TEST_SUITE_P(
    NodeScreens, WorldMapShopsRowTest,
    ::testing::Values(
        ButtonRow{"TavernPanel", {"Body/Shelf/Close", "Body/Recruit", "Body/Feast", "Body/Shelf/ReRoll"}},
        ButtonRow{"BlackMarketPanel", {"Body/Shelf/Close", "Body/Recruit", "Body/Shelf/ReRoll"}},
        ButtonRow{"BlackSmithPanel", {"Body/Shelf/Close", "Body/Upgrade", "Body/Shelf/ReRoll"}}),
    [](const ::testing::TestParamInfo<ButtonRow>& row) { return std::string(row.param.Screen); });

} // namespace
} // namespace test
