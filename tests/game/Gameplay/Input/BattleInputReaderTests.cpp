// Reading the battle's input: what a collider under the pointer stands for on a
// fixture board, and one frame of scripted devices read into a snapshot.

#include "tests/game/Common/InputManagerFixture.hpp"
#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/input/null/NullInputBackend.hpp"
#include "engine/physics/HexagonCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/Gameplay/Input/BattleInputReader.hpp"

namespace {

using Vesk::Gameplay::BattleCommand;
using Vesk::Gameplay::BattleInputReader;
using Vesk::Gameplay::BattleInputSnapshot;
using Vesk::Gameplay::BattlePointerHit;
using Vesk::Gameplay::TileUnit;

// Occupied tiles are attackable, free ones movable.
class OccupancyQueries final : public Vesk::Gameplay::BattleClickQueries
{
public:
    // An object without a TerrainTile is not attackable; a tile is attackable whichever side its
    // unit belongs to.
    bool IsClickOnAttackableTile(engine::GameObject& target) const override
    {
        const auto* tile = target.GetComponent<Vesk::Gameplay::TerrainTile>();
        return tile != nullptr && tile->Unit() != nullptr;
    }
    // Says yes to everything, so a false Movable in a hit that was given these queries comes from
    // ResolveHit and not from this answer.
    bool IsClickOnMovableTile(engine::GameObject&) const override { return true; }
};

class BattleInputHitTest : public test::IdleBattleFixture
{
protected:
    // The base set-up runs first because the loop walks its Board. Each tile then gets a collider,
    // which is what a ray cast at the tile's position finds.
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        for (const auto& tile : Board->Terrains()) {
            tile->GetGameObject().AddComponent<engine::physics::HexagonCollider2D>().Radius = 0.3f;
        }
    }

    // Casts a ray at the tile's own position and resolves what it meets. A null commandUnit stands
    // for a moment when nothing is commanded.
    BattlePointerHit HitAt(int tileId, const TileUnit* commandUnit)
    {
        const auto raycast =
            engine::physics::Physics2D::Raycast(Board->GetTile(tileId)->GetGameObject().Position());
        EXPECT_TRUE(raycast.has_value()) << tileId;
        return BattleInputReader::ResolveHit(*raycast, commandUnit, &_queries);
    }

private:
    OccupancyQueries _queries;
};

// Four tiles cover four cases: 0 holds the commanded unit, 1 an enemy, 2 is empty but recorded as
// the last deployed tile, and 3 is simply free.
TEST_F(BattleInputHitTest, TilesUnderThePointerAsTheCommandedUnitSeesThem)
{
    TileUnit& enemy = Put(2, UnitType::Red, 1);
    TileUnit& commanded = Put(3, UnitType::Blue, 0);
    commanded.LastDeployedTile.Reset(Board->GetTile(2));

    const BattlePointerHit occupied = HitAt(1, &commanded);
    EXPECT_EQ(occupied.Tile, Board->GetTile(1));
    EXPECT_TRUE(occupied.TileHoldsUnit);
    EXPECT_EQ(occupied.Target, &Board->GetTile(1)->GetGameObject());
    EXPECT_TRUE(occupied.Attackable);
    // The queries would also call this tile movable, so an attackable tile must not be reported as
    // both.
    EXPECT_FALSE(occupied.Movable);
    EXPECT_FALSE(occupied.IsCommandUnitPlace);
    EXPECT_EQ(occupied.Unit, nullptr) << "the tile's collider, not the unit's";
    (void)enemy;

    EXPECT_TRUE(HitAt(0, &commanded).IsCommandUnitPlace) << "its own tile";
    const BattlePointerHit last = HitAt(2, &commanded);
    EXPECT_TRUE(last.IsCommandUnitPlace) << "its last deployed tile";
    // Tile 2 is empty and the queries would answer yes, so false here shows that the commanded
    // unit's own places are settled before the queries count.
    EXPECT_FALSE(last.Movable) << "a place that means nothing asks no questions";

    // The same yes from the queries must not come through when there is no unit to move.
    const BattlePointerHit free = HitAt(3, nullptr);
    EXPECT_FALSE(free.TileHoldsUnit);
    EXPECT_FALSE(free.Movable) << "nothing commanded";
}

TEST_F(BattleInputHitTest, UnitColliderResolvesToTheTileItStandsOn)
{
    TileUnit& unit = Put(2, UnitType::Blue, 4);
    auto& collider = unit.GetGameObject().AddComponent<engine::physics::HexagonCollider2D>();
    collider.Radius = 0.3f;
    // Moving the object away from the tile makes the ray meet the unit's collider instead of the
    // tile's. The unit still belongs to tile 4, so the hit must find the tile through the unit and
    // not by position.
    unit.GetGameObject().SetPosition({50.0f, 50.0f});
    const auto raycast = engine::physics::Physics2D::Raycast({50.0f, 50.0f});
    ASSERT_TRUE(raycast.has_value());
    // Both pointers may be null: the unit, its side and its tile are still filled in.
    const BattlePointerHit hit = BattleInputReader::ResolveHit(*raycast, nullptr, nullptr);
    EXPECT_EQ(hit.Unit, &unit);
    EXPECT_TRUE(hit.UnitOnTile);
    EXPECT_TRUE(hit.UnitIsMine) << "Blue on Blue's turn";
    EXPECT_EQ(hit.Tile, Board->GetTile(4));
    EXPECT_EQ(hit.Target, &Board->GetTile(4)->GetGameObject());
}

// Runs the reader against one mouse, one keyboard and one gamepad, all added before the manager
// starts.
class BattleInputReaderTest : public test::InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        _mouse = Backend().AddMouse();
        _keyboard = Backend().AddKeyboard();
        _pad = Backend().AddGamepad("Xbox Controller", engine::input::GamepadFamily::Xbox);
        StartManager();
    }

    // Backend ids, used to address scripted events. Device(id) gives the matching device object,
    // whose address the snapshot reports.
    int _mouse = 0;
    int _keyboard = 0;
    int _pad = 0;
};

TEST_F(BattleInputReaderTest, ReadsCommandsByDeviceActionsKeysAndButtons)
{
    using engine::input::InputEvent;
    using engine::input::Key;
    BattleInputReader reader(&Input());
    // Five presses on three devices land in one frame, so the checks below also show that they do
    // not leak into each other's fields.
    StepWith({InputEvent::KeyChanged(_keyboard, Key::C, true),
              InputEvent::KeyChanged(_keyboard, Key::F1, true),
              InputEvent::KeyChanged(_keyboard, Key::Space, true),
              InputEvent::MouseButtonChanged(_mouse, engine::input::MouseButton::Left, true),
              InputEvent::GamepadButtonChanged(_pad, engine::input::GamepadButton::Select, true)});
    BattleInputSnapshot snapshot;
    reader.Read(snapshot, nullptr, nullptr);

    // The whole list is compared, so a second device reported for the same command would fail the
    // test as well.
    EXPECT_EQ(snapshot.PressedOn(BattleCommand::EndTurn),
              std::vector<BattleInputSnapshot::Device>{&Device(_keyboard)});
    EXPECT_EQ(snapshot.PressedOn(BattleCommand::Deploy),
              std::vector<BattleInputSnapshot::Device>{&Device(_keyboard)});
    // None of the five presses belongs to this command, so its device list stays empty.
    EXPECT_TRUE(snapshot.PressedOn(BattleCommand::ExtraDraw).empty());
    EXPECT_TRUE(snapshot.Deploy.PressedThisFrame);
    EXPECT_EQ(snapshot.Deploy.ActiveDevice, &Device(_keyboard));
    EXPECT_TRUE(snapshot.KeyPressed(BattleInputSnapshot::Key::F1));
    EXPECT_FALSE(snapshot.KeyPressed(BattleInputSnapshot::Key::F2));
    EXPECT_TRUE(snapshot.MouseLeftPressedThisFrame);
    EXPECT_TRUE(snapshot.HasClick);
    EXPECT_TRUE(snapshot.ClickPressedThisFrame);
    EXPECT_EQ(snapshot.Gamepad, &Device(_pad));
    EXPECT_TRUE(snapshot.GamepadSelectPressedThisFrame);

    // No release was queued, so the mouse button is still down in this frame: the click counts as
    // held but no longer as newly pressed. The same snapshot object is reused on purpose, since
    // Read has to wipe the earlier presses itself.
    Step();
    reader.Read(snapshot, nullptr, nullptr);
    EXPECT_TRUE(snapshot.PressedOn(BattleCommand::EndTurn).empty())
        << "a new frame forgets the last one's presses";
    EXPECT_TRUE(snapshot.ClickHeld);
    EXPECT_FALSE(snapshot.ClickPressedThisFrame);
}

TEST_F(BattleInputReaderTest, MissingActionsAreLoggedAndNeverPressed)
{
    // An empty action set makes each action lookup of the reader fail.
    engine::input::InputSystem bare(std::make_unique<engine::input::NullInputBackend>(),
                                    engine::input::InputActionSet{});
    // Cleared just before the reader is built, because its constructor writes the warnings and
    // earlier ones would upset the exact count below.
    Logs().Clear();
    BattleInputReader reader(&bare);
    EXPECT_TRUE(Logs().Contains(
        engine::LogLevel::Warning,
        "Battle input: the bindings have no action \"CancelOnSelectUnit\"; it is never pressed"));
    // Checked before Read runs, so all nine come from construction. Another required action that
    // warns when missing would raise this number.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 9);
    BattleInputSnapshot snapshot;
    // Reading without the actions must still work and leave their fields at rest.
    reader.Read(snapshot, nullptr, nullptr);
    EXPECT_FALSE(snapshot.HasClick);
    EXPECT_FALSE(snapshot.Deploy.PressedThisFrame);
}

} // namespace
