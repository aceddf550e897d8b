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
#include "game/UI/Run/ShopPanel.hpp"
#include "game/UI/Run/TavernPanel.hpp"

namespace test {
namespace {

class WorldMapShopsSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        Data().HaveSession = true;
        Run().Gold.SetValue(1000);
        Run().CurrentBagSize.SetValue(5);
        Run().CurrentNodeID = 4;
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        screens = &Engine().ActiveScene().CreateObject("GameEventManager").AddComponent<Vesk::Core::GameEventManager>();
        Vesk::BuildShopScreens(canvas, *screens, Vesk::BuildRecruitPanel(canvas), Vesk::BuildEquipmentScreens(canvas));
        Engine().EndConstruction();
        Step();
    }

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
    for (Vesk::UI::ShopPanel* shelf :
         {screens->TavernPanel->ShopPanel.Get(), screens->BlackMarketPanel->ShopPanel.Get(), screens->ShopPanel.Get()}) {
        EXPECT_EQ(shelf->ItemButtons.size(), 3U);
        EXPECT_TRUE(shelf->closeButton);
        EXPECT_TRUE(shelf->ReRollButton);
    }
    EXPECT_EQ(Vesk::Common::VeskSaveManager::Instance()->GetInt("NODE_PLAYED_4", 0), 0);
}

TEST_F(WorldMapShopsSceneTest, TheTavernsButtonsBuyFeastAndClose)
{
    Vesk::UI::TavernPanel& tavern = *screens->TavernPanel;
    tavern.GetGameObject().SetActive(true);
    tavern.Show();
    Step(90);
    const int price = tavern.ShopPanel->ItemCosts()[1];
    tavern.ShopPanel->ItemButtons[1]->BuyButton->Press();
    EXPECT_EQ(Run().Items.size(), 1U);
    EXPECT_EQ(Run().Gold.Value(), 1000 - price);
    Press(tavern.GetGameObject(), "Body/Feast");
    EXPECT_EQ(Run().Gold.Value(), 1000 - price - 50);
    EXPECT_EQ(tavern.FeastCost->GetText(), "-100");
    Press(tavern.GetGameObject(), "Body/Shelf/Close");
    Step(60);
    EXPECT_FALSE(tavern.GetGameObject().ActiveSelf());
}

} // namespace
} // namespace test
