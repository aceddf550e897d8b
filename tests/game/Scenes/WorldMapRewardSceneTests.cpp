// The world map's reward panel as its builder makes it, on the shipped content: it is the
// run's reward screen, shows the reward's card without a price or buy button, and its
// dismiss button lets the run's queue go on.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneReward.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

namespace test {
namespace {

using Vesk::Core::RewardType;

// Runs the panel against loaded game data with an EventSystem present, because the dismiss
// button's selection is part of what is checked.
class WorldMapRewardSceneTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        // The save is seeded before the save manager is added, so the manager starts with it
        // already in place.
        SeedSave("{}");
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        data = &Add<Vesk::Core::GameData>("GameData");
        Step();
        data->HaveSession = true;
        Add<engine::ui::EventSystem>("EventSystem");
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        panel = &Vesk::BuildRewardPanel(canvas);
        Engine().EndConstruction();
        Step();
    }

    // Looked up afresh on each call, and null when the path is missing.
    engine::GameObject* Dismiss() const { return panel->_window->GetGameObject().FindChild("Body/Dismiss"); }

    Vesk::Core::GameData* data = nullptr;
    Vesk::UI::PanelReward* panel = nullptr;
};

TEST_F(WorldMapRewardSceneTest, TheRunsRewardsShowOnThePanelUntilDismissed)
{
    EXPECT_FALSE(panel->_window->IsOpen());
    bool continued = false;
    // The callback captures a local by reference, so the dismissal has to finish inside this test.
    data->CurrentSession.Screens.ShowReward(RewardType::Unit, 1, [&continued] { continued = true; });
    EXPECT_TRUE(panel->_window->IsOpen());
    // No Step has run since ShowReward, so opening and selecting must both happen within that
    // call.
    EXPECT_EQ(engine::ui::EventSystem::Current()->CurrentSelected(), Dismiss())
        << "keyboard and gamepad dismiss it";
    Step(100);
    const Vesk::UI::RecruitButton& unit = *panel->_unitDisplay;
    // Reward number 1 is an index into UnitList, so the card must carry the ID of UnitList[1].
    EXPECT_EQ(unit.CurrentID, data->UnitList[1]->ID);
    EXPECT_GT(unit._contentCanvasGroup->Alpha, 0.0f);
    // Passes when the button is unset as well as when it is switched off.
    EXPECT_FALSE(unit.BuyButton && unit.BuyButton->GetGameObject().ActiveSelf()) << "a reward is not for sale";
    EXPECT_FALSE(panel->_itemDisplay->BuyButton && panel->_itemDisplay->BuyButton->GetGameObject().ActiveSelf());

    // Stops before the null dereference below, and rules out that the selection check matched null
    // with null.
    ASSERT_NE(Dismiss(), nullptr);
    Dismiss()->GetComponent<engine::ui::Button>()->Press();
    Step(100);
    EXPECT_TRUE(continued);
    EXPECT_FALSE(panel->_window->IsOpen());
}

TEST_F(WorldMapRewardSceneTest, AnItemRewardShowsTheItemCard)
{
    // Nothing dismisses the panel here, so no callback is needed; 0 picks the first entry of
    // AvailableEquipment.
    data->CurrentSession.Screens.ShowReward(RewardType::EquipmentItem, 0, nullptr);
    Step(100);
    EXPECT_EQ(panel->_itemDisplay->Data(), data->AvailableEquipment[0]);
    EXPECT_GT(panel->_itemDisplay->_contentCanvasGroup->Alpha, 0.0f);
}

} // namespace
} // namespace test
