// The equipment screens as the world map builds them: the blacksmith's upgrade button opens
// the upgrade grid, a card's button the confirmation, and proceeding pays and upgrades.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/Map/GameEventManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneEquipment.hpp"
#include "game/Scenes/WorldMapSceneRecruit.hpp"
#include "game/Scenes/WorldMapSceneShops.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/BlackSmithPanel.hpp"
#include "game/UI/Run/Equipment/EnhancingEquipment.hpp"
#include "game/UI/Run/Equipment/ModifyEquipmentPanel.hpp"
#include "game/UI/Run/Equipment/PurgeEquipment.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

// Each test starts with a run that holds 1000 gold, 5 BP and two pieces of equipment, and with the
// screens made by the world map's own builders, so the tests cover the wiring between panels as
// well as each panel.
class EquipmentScreensSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        Data().HaveSession = true;
        Run().Gold.SetValue(1000);
        Run().CurrentBP.SetValue(5);
        // Both pieces can be upgraded, but only 27 is cursed, so the upgrade grid has two buttons
        // to offer and the purge grid one.
        for (const int id : {0, 27}) {
            Run().Items.push_back(Data().AvailableEquipment[static_cast<std::size_t>(id)]->Clone());
        }
        Engine().BeginConstruction();
        Engine().ActiveScene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        auto& screens = Engine().ActiveScene().CreateObject("GameEventManager").AddComponent<Vesk::Core::GameEventManager>();
        const Vesk::EquipmentScreens built = Vesk::BuildEquipmentScreens(canvas);
        upgrade = &built.Upgrade;
        purge = &built.Purge;
        modify = &built.Modify;
        // The shop screens take the finished equipment screens, so those must be built first; that
        // is how the blacksmith's button can reach the upgrade grid. The blacksmith panel is not
        // returned but read from the event manager, hence only after this call.
        Vesk::BuildShopScreens(canvas, screens, Vesk::BuildRecruitPanel(canvas), built);
        smith = screens.BlackSmithPanel.Get();
        Engine().EndConstruction();
        Step();
    }

    // Plain pointers to components that belong to the scene's objects; the fixture does not own
    // them.
    Vesk::UI::EnhancingEquipment* upgrade = nullptr;
    Vesk::UI::PurgeEquipment* purge = nullptr;
    Vesk::UI::ModifyEquipmentPanel* modify = nullptr;
    Vesk::UI::BlackSmithPanel* smith = nullptr;
};

// Walks the whole path by button presses alone: blacksmith, grid, confirmation, payment. Gold goes
// from 1000 to 700 for the price of 300.
TEST_F(EquipmentScreensSceneTest, TheBlacksmithOpensTheUpgradeGridWhereACardUpgradesItsPiece)
{
    EXPECT_FALSE(upgrade->IsOpen());
    EXPECT_FALSE(purge->IsOpen());
    EXPECT_FALSE(modify->IsOpen());
    smith->GetGameObject().SetActive(true);
    smith->Show();
    Step();
    engine::GameObject* open = smith->GetGameObject().FindChild("Body/Upgrade");
    ASSERT_NE(open, nullptr);
    open->GetComponent<engine::ui::Button>()->Press();
    Step();
    ASSERT_TRUE(upgrade->IsOpen());
    ASSERT_EQ(upgrade->activeButtons.size(), 2U);
    upgrade->_itemButtons[0]->UpgradeButton->Press();
    Step();
    ASSERT_TRUE(modify->IsOpen());
    EXPECT_EQ(modify->CurrentCost(), 300);
    modify->GetGameObject().FindChild("Body/ProceedButton")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Run().Gold.Value(), 700);
    EXPECT_TRUE(std::dynamic_pointer_cast<Vesk::Core::Equipment>(Run().Items[0])->Upgraded);
    // The grid is refreshed by the upgrade itself: the piece just upgraded no longer counts, which
    // leaves the second one.
    EXPECT_EQ(upgrade->activeButtons.size(), 1U);
}

TEST_F(EquipmentScreensSceneTest, ThePurgeGridOffersOnlyTheCursedPieceForItsBp)
{
    purge->OpenPurgePanel();
    Step();
    ASSERT_EQ(purge->activeButtons.size(), 1U);
    // The grid keeps a button for the uncursed piece too, so the cursed one sits at index 1 of the
    // item buttons yet at index 0 of the active ones.
    EXPECT_EQ(purge->activeButtons[0].Get(), purge->_itemButtons[1]->PurgeButton.Get());
    EXPECT_EQ(purge->_itemButtons[1]->_PurgeCost->GetText(), "1");
    EXPECT_TRUE(purge->_itemButtons[1]->_PurgeCostIconBoon->ActiveSelf());
    purge->_itemButtons[1]->PurgeButton->Press();
    // Proceed is called directly here, as the first test already covers the button. The purge
    // costs 1 BP, so 5 becomes 4.
    modify->Proceed();
    EXPECT_EQ(Run().CurrentBP.Value(), 4);
    EXPECT_TRUE(purge->activeButtons.empty());
}

} // namespace
} // namespace test
