// The battle manager's side of the battle inventory: what it binds in each kind of
// battle, the shortcut, commanding a unit and the dragging flag's wait.

#include "tests/game/UI/Battle/InventoryFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

using engine::input::Key;
using Vesk::Core::ItemTargetType;
using Vesk::Gameplay::UnitType;

class BattleInventoryTest : public InventoryFixture
{
protected:
    // Press and release go into separate frames, so the game sees the key go down once and come up
    // again before the next press.
    void PressKey(Key key)
    {
        // The cast relies on the fixture's engine running with the null input backend.
        auto& backend =
            static_cast<engine::input::NullInputBackend&>(engine::input::InputSystem::Find()->Backend());
        // The keyboard is added once per test and gets a frame to register before its first event.
        if (_keyboard < 0) {
            _keyboard = backend.AddKeyboard();
            Step();
        }
        backend.Queue(engine::input::InputEvent::KeyChanged(_keyboard, key, true));
        Step();
        backend.Queue(engine::input::InputEvent::KeyChanged(_keyboard, key, false));
        Step();
    }

private:
    int _keyboard = -1;
};

TEST_F(BattleInventoryTest, AStoryBattleBindsTheRunsItemsItselfAndAnyOtherBattleHidesTheInventory)
{
    GiveRun({Blade(), Potion(ItemTargetType::Any)});
    // Compares addresses: items used up in battle must disappear from the run, which a copy would
    // not achieve.
    EXPECT_EQ(Inventory->ActualItem(), &Data->CurrentSession.Items) << "the run's list itself, not a copy";
    EXPECT_EQ(Inventory->ItemCount(), 2);
    EXPECT_TRUE(Inventory->GetGameObject().ActiveSelf());

    Data->isDebugMode = true;
    Manager->SetUpInventory();
    EXPECT_EQ(Inventory->ActualItem(), &Manager->MockItems());

    Data->StoryMode = false;
    Manager->SetUpInventory();
    EXPECT_FALSE(Inventory->GetGameObject().ActiveSelf());
    // Even the forced opening has no effect on an inventory that is hidden outside story battles.
    Inventory->ForceOpenInventoryPanel(true);
    EXPECT_FALSE(Inventory->IsOpen());
}

TEST_F(BattleInventoryTest, TheInventoryShortcutTogglesTheWindowWhileItsButtonIsUsable)
{
    GiveRun({Blade()});
    Manager->RefreshInventoryButtonVisibility();
    ASSERT_TRUE(Manager->IsInventoryShortcutAllowed());

    PressKey(Key::I);
    EXPECT_TRUE(Inventory->IsOpen());
    PressKey(Key::I);
    EXPECT_FALSE(Inventory->IsOpen());

    // The window was closed by the second press, so a third one would open it if the shortcut
    // ignored the button's state.
    Manager->InventoryButton->GetComponentInChildren<engine::ui::Button>(true)->SetInteractable(false);
    PressKey(Key::I);
    EXPECT_FALSE(Inventory->IsOpen());
}

TEST_F(BattleInventoryTest, CommandingAUnitClosesTheInventoryAndLocksItsButton)
{
    GiveRun({Blade()});
    Manager->RefreshInventoryButtonVisibility();
    Inventory->ForceOpenInventoryPanel(true);
    TerrainTile& tile = MiddleTile();
    // The unit has to be selected before the tile is told to command it.
    Manager->CurrentSelectUnit.Reset(&Put(2, UnitType::Blue, tile.TileID));

    tile.CommandingUnit(true);
    EXPECT_FALSE(Inventory->IsOpen());
    EXPECT_FALSE(Manager->IsInventoryShortcutAllowed());
}

TEST_F(BattleInventoryTest, ARunWithoutItemsHidesTheButtonAndClosesTheWindow)
{
    GiveRun({Blade()});
    Manager->RefreshInventoryButtonVisibility();
    Inventory->ForceOpenInventoryPanel(true);
    ASSERT_TRUE(Manager->GetInventoryButtonRoot()->ActiveSelf());

    // Emptied in place, because the inventory is bound to this very list. The refresh that follows
    // has to notice the change.
    Data->CurrentSession.Items.clear();
    Manager->RefreshInventoryButtonVisibility();
    EXPECT_FALSE(Manager->GetInventoryButtonRoot()->ActiveSelf());
    EXPECT_FALSE(Inventory->IsOpen());
}

TEST_F(BattleInventoryTest, TheDraggingFlagClearsAfterItsWaitEvenWithTheGamePaused)
{
    Manager->IsDraggingItem = true;
    // With a time scale of zero, scaled time stands still while frames go on. The flag can then
    // clear within the ten frames only if its wait runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    Manager->ResetDraggingFlag();
    Step(10);
    EXPECT_FALSE(Manager->IsDraggingItem);
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace test
