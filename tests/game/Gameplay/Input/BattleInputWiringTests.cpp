// The battle manager's frame update on a real board: scripted mouse and keyboard
// through the null input backend reach the commanded unit.

#include "tests/game/Gameplay/PointerBattleFixture.hpp"

#include "engine/physics/HexagonCollider2D.hpp"
#include "game/UI/Battle/HoverUnitInfo.hpp"

namespace test {
namespace {

using Vesk::Gameplay::SideType;
using Vesk::Gameplay::UnitState;
using Vesk::Gameplay::UnitType;
using engine::input::Key;

// Drives whole frames: events are queued in the backend, Step runs the frame, and the tests then
// look at the unit and the manager instead of at a snapshot.
class BattleInputWiringTest : public PointerBattleFixture
{
protected:
    void SetUp() override
    {
        PointerBattleFixture::SetUp();
        _keyboard = Backend().AddKeyboard();
        for (const auto& tile : Board->Terrains()) {
            Collide(tile->GetGameObject());
        }
        // Runs one frame with the keyboard and the tile colliders in place before a test scripts
        // anything.
        Step();
    }

    // Needs a live input system, and the unchecked cast relies on that system running on the null
    // backend.
    static engine::input::NullInputBackend& Backend()
    {
        return static_cast<engine::input::NullInputBackend&>(engine::input::InputSystem::Find()->Backend());
    }
    static void Collide(engine::GameObject& object)
    {
        object.AddComponent<engine::physics::HexagonCollider2D>().Radius = 0.3f;
    }

    // A press of the key in one frame, its release in the next.
    void Press(Key key)
    {
        // Press and release go into separate frames so that the key is seen down for one full
        // frame, and a later Press of the same key counts as new.
        Backend().Queue(engine::input::InputEvent::KeyChanged(_keyboard, key, true));
        Step();
        Backend().Queue(engine::input::InputEvent::KeyChanged(_keyboard, key, false));
        Step();
    }

    // A hand card of Blue picked up, dragged and dropped on the tile with the mouse.
    TileUnit& DragCardOnto(const TerrainTile& tile)
    {
        TileUnit& card = HandCard(2, UnitType::Blue);
        // SetUp gives colliders to board tiles only, so the card needs its own before the pointer
        // can pick it up.
        Collide(card.GetGameObject());
        PointAt(card.GetGameObject().Position());
        Button(true);
        PointAt(tile.GetGameObject().Position());
        Button(false);
        return card;
    }

    void ToBotTurn()
    {
        // Set before the turn starts, so that player 1's turn already begins as the bot's.
        Manager->PlayWithAI = true;
        StartTurn(1);
    }

private:
    int _keyboard = 0;
};

// Follows one card through its whole path: the drop makes it the commanded unit, E turns it, and
// Space deploys it and releases the command.
TEST_F(BattleInputWiringTest, ADraggedCardIsCommandedTurnedAndDeployedByKeys)
{
    TerrainTile& tile = PlayableTile();
    TileUnit& card = DragCardOnto(tile);
    ASSERT_EQ(Manager->CurrentCommandUnit.Get(), &card);
    ASSERT_EQ(card.CurrentState(), UnitState::Commanding);
    EXPECT_EQ(tile.Unit(), &card);

    Press(Key::E);
    // E arrives both as a command and as an input action; obeying both would give 2.
    EXPECT_EQ(card.RotateTime(), 1) << "the command and its action in one frame turn it once";
    EXPECT_TRUE(Manager->IsCommanding());

    Press(Key::Space);
    EXPECT_EQ(card.CurrentState(), UnitState::Deploy);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), nullptr);
}

TEST_F(BattleInputWiringTest, AClickOnAnEnemyNextToAnAttackSideDeploys)
{
    // Changed before the card is made. With all six sides attacking, the enemy may stand in
    // whichever direction the search below finds.
    Data->UnitList[2]->Side = std::vector<SideType>(6, SideType::Attack);
    TerrainTile& tile = PlayableTile();
    TerrainTile* enemyTile = nullptr;
    // Stops at the first free plain neighbour; a null neighbour is passed over. If direction 0 has
    // none and 1 is free, the enemy goes to 1 and direction 2 is never tried.
    for (int d = 0; d < 6 && enemyTile == nullptr; ++d) {
        TerrainTile* next = tile.Neighbour(d);
        enemyTile = next != nullptr && next->IsFreePlain() ? next : nullptr;
    }
    ASSERT_NE(enemyTile, nullptr);
    Put(3, UnitType::Red, enemyTile->TileID);
    TileUnit& card = DragCardOnto(tile);
    ASSERT_EQ(Manager->CurrentCommandUnit.Get(), &card);

    ClickTile(*enemyTile);
    EXPECT_EQ(card.CurrentState(), UnitState::Deploy);
    // The click confirms the card where it stands; it does not move it towards the enemy.
    EXPECT_EQ(card.CurrentTerrain(), &tile);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), nullptr);
}

// The scene's end-turn button, ready or not, decides whether the key ends the turn.
TEST_F(BattleInputWiringTest, TheEndTurnKeyEndsTheTurnOnlyWhileTheButtonIsReady)
{
    ASSERT_NE(Manager->EndTurnButton.Get(), nullptr) << "the scene builds the end-turn button";
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "button ready" : "button off");
        // Each pass starts again from player 0, because the ready pass leaves the turn with player
        // 1.
        StartTurn(0);
        Manager->ToggleEndTurnButton(ready);
        Press(Key::C);
        // Leaves thirty frames for the turn to change hands, and in the other pass shows that it
        // does not change late either.
        Step(30);
        EXPECT_EQ(Manager->CurrentPlayerTurnIndex(), ready ? 1 : 0);
    }
}

// The card is commanded first and the turn handed over afterwards, so there is a unit that E and
// Space could act on. They are the keys that turn and deploy it on the player's own turn.
TEST_F(BattleInputWiringTest, OnTheBotsTurnTheKeysDoNothing)
{
    TileUnit& card = DragCardOnto(PlayableTile());
    ASSERT_EQ(Manager->CurrentCommandUnit.Get(), &card);
    ToBotTurn();

    Press(Key::E);
    Press(Key::Space);
    EXPECT_EQ(card.RotateTime(), 0);
    EXPECT_EQ(card.CurrentState(), UnitState::Commanding);
}

TEST_F(BattleInputWiringTest, AHoveredEmptyLocationKeepsItsInformationOpen)
{
    TerrainTile& tile = PlayableTile();
    // The enum value serves as the index, so the terrain list has to keep the enum's order.
    tile.UpdateTerrainImage(
        Board->AvailableTerrainData()[static_cast<std::size_t>(Vesk::Gameplay::TerrainType::Fort)]);
    PointAt(tile.GetGameObject().Position());
    // The pointer rests for three more frames, so information that opened and closed again at once
    // would be caught.
    Step(3);
    const auto* info = Manager->HoverUnitInfo.Get();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsClosed());
    ASSERT_TRUE(info->DisplayedTerrain().has_value());
    EXPECT_EQ(info->DisplayedTerrain()->Type, Vesk::Gameplay::TerrainType::Fort);
}

} // namespace
} // namespace test
