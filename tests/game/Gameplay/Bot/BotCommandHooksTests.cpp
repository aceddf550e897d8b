/*
 * Drives the battle state directly, without running a bot turn, and checks that tiles, units and
 * the manager agree after each step. A lift fills the manager's command and select slots and marks
 * the tile, a carry moves the unit and the mark's tile lets go, and a deploy empties the command
 * slot. Those slots and marks are shared state, which the normalizing step must leave free of
 * leftovers.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

// The battle steps the bot acts through: lifting a deployed unit, carrying it to
// another tile, and the clean-up of a bot turn.
class BotCommandHooksTest : public BattleFixture
{
protected:
    static constexpr int CENTRE = 18;

    void SetUp() override
    {
        BattleFixture::SetUp();
        BuildIdleBattle();
        // These are set on the Manager only after the battle is built. Index 1 is Red's seat, so
        // Red is the side to move.
        Manager->Phase = Phase::Playing;
        Manager->SetCurrentPlayerTurnIndex(1);
    }
};

TEST_F(BotCommandHooksTest, ALiftedUnitWaitsOnItsTileThenMovesAndDeploysElsewhere)
{
    TileUnit& unit = Put(3, UnitType::Red, CENTRE);
    // One turn before the lift makes LastDeployRotate 1, so the check below cannot pass on an
    // untouched zero.
    unit.Rotate(true, true);
    TerrainTile* home = Board->GetTile(CENTRE);
    home->ApplyReCommandInternal(unit);
    EXPECT_EQ(unit.CurrentState(), UnitState::Commanding);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), &unit);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), &unit);
    EXPECT_EQ(unit.LastDeployedTile.Get(), home);
    EXPECT_EQ(unit.LastDeployRotate, 1);
    EXPECT_EQ(home->Unit(), &unit) << "lifted on its own tile";
    EXPECT_TRUE(home->Commanding);

    TerrainTile* target = home->Neighbour(2);
    ASSERT_NE(target, nullptr);
    unit.ApplyCommandingUnit(*target, true);
    EXPECT_EQ(home->Unit(), nullptr) << "the tile it was lifted from is left behind";
    EXPECT_FALSE(home->Commanding);
    EXPECT_EQ(target->Unit(), &unit);
    EXPECT_EQ(unit.CurrentTerrain(), target);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), &unit);

    // Takes no unit: it deploys whatever the command slot holds, so the slot must still be filled
    // after the carry, and it is emptied here.
    Manager->ApplyDeploy();
    EXPECT_EQ(unit.CurrentState(), UnitState::Deploy);
    EXPECT_FALSE(Manager->CurrentCommandUnit);
    EXPECT_EQ(target->Unit(), &unit);
}

TEST_F(BotCommandHooksTest, SelectionMakesTheUnitTheSelectedOne)
{
    TileUnit& unit = NewUnit(3, UnitType::Red);
    // The false argument does not deselect; the unit still takes the select slot.
    unit.Selection(false);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), &unit);
}

TEST_F(BotCommandHooksTest, NormalizingABotTurnDropsForeignSelectionsCommandAndOrphanedMarks)
{
    struct Case
    {
        const char* Name;
        UnitType Faction;
        bool OnTile;
        bool KeepsSelection;
    };
    const Case cases[] = {
        {"the bot's card in hand", UnitType::Red, false, true},
        {"the bot's unit on a tile", UnitType::Red, true, false},
        {"the opponent's card", UnitType::Blue, false, false},
    };
    int tileId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TileUnit& unit = c.OnTile ? Put(3, c.Faction, tileId++) : NewUnit(3, c.Faction);
        // One unit fills both slots, so the first case shows its selection surviving while its
        // command is dropped.
        Manager->CurrentSelectUnit.Reset(&unit);
        Manager->CurrentCommandUnit.Reset(&unit);
        Manager->IsDraggingItem = true;
        // Only playable tiles hold commanding marks.
        TerrainTile* orphan = Board->PlayableTile().back();
        orphan->Commanding = true;
        Manager->NormalizeBotTurnInteractionState(UnitType::Red);
        EXPECT_EQ(Manager->CurrentSelectUnit.Get() == &unit, c.KeepsSelection);
        EXPECT_FALSE(Manager->CurrentCommandUnit);
        EXPECT_FALSE(Manager->IsDraggingItem);
        EXPECT_FALSE(orphan->Commanding);
    }
}

} // namespace
} // namespace test
