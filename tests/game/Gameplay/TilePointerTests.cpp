/*
 * Drives the board with simulated pointer input and checks three things: the hover passing from
 * one tile to the next, a press taking a deployed unit back into command, and a held touch showing
 * a tile's info. Each test first arranges units, turn or tutorial step through the fixture, since
 * the result of a press depends on them, and then reads tile, unit and manager state.
 */
#include "tests/game/Gameplay/PointerBattleFixture.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

#include <algorithm>

namespace test {
namespace {

using Vesk::Gameplay::UnitState;
using Vesk::Gameplay::UnitType;

class TilePointerTest : public PointerBattleFixture
{
protected:
    bool Cast(const TerrainTile* tile) const { return tile->Indicator().GetBool("IsCast"); }
};

TEST_F(TilePointerTest, MovingFromOneLocationToTheNextHandsTheHoverOver)
{
    // B comes before A in the frame, so B's enter runs while A is still the hovered tile.
    TerrainTile* b = Board->GetTile(Board->PlayerHQTerrain->TileID == 0 ? 1 : 0);
    TerrainTile* a = nullptr;
    for (TerrainTile* tile : b->ConnectedTerrains()) {
        // A higher TileID puts A after B in the frame, and asking for an empty tile keeps the
        // headquarters out. The last match wins.
        if (tile->TileID > b->TileID && tile->Unit() == nullptr) {
            a = tile;
        }
    }
    ASSERT_NE(a, nullptr);
    a->UpdateTerrainImage(Board->AvailableTerrainData()[1]);
    b->UpdateTerrainImage(Board->AvailableTerrainData()[2]);
    const auto aNeighbours = a->ConnectedTerrains();
    const auto bNeighbours = b->ConnectedTerrains();
    auto isIn = [](const std::vector<TerrainTile*>& list, const TerrainTile* tile) {
        return std::find(list.begin(), list.end(), tile) != list.end();
    };

    PointAt(a->GetGameObject().Position());
    ASSERT_TRUE(a->IsPointerOver());
    // The pointer jumps straight from A to B, so A's late exit must not clear what B's enter has
    // just cast.
    PointAt(b->GetGameObject().Position());

    EXPECT_EQ(Board->PointerState.HoveredTile.Get(), b);
    EXPECT_FALSE(a->IsPointerOver());
    EXPECT_TRUE(b->IsPointerOver());
    int shared = 0;
    for (TerrainTile* tile : aNeighbours) {
        // B is a neighbour of A but is now the hovered tile itself, so the neighbour rule below is
        // not applied to it.
        if (tile == b) {
            continue;
        }
        const bool alsoB = isIn(bNeighbours, tile);
        shared += alsoB ? 1 : 0;
        EXPECT_EQ(Cast(tile), alsoB) << "tile " << tile->TileID;
    }
    // Without a tile next to both, the loop above would only show casts being cleared, never one
    // that stays.
    EXPECT_GT(shared, 0);
    for (TerrainTile* tile : bNeighbours) {
        EXPECT_TRUE(Cast(tile)) << "tile " << tile->TileID;
    }
}

struct ReCommandCase
{
    // Becomes the suffix of the test's name, so it must be unique and alphanumeric.
    const char* Name;
    bool AgainstBot;
    int TurnIndex;
    UnitType Faction;
    // A Blue hand card is already being commanded when the tile is pressed.
    bool AnotherCommanded;
    bool ReCommanded;
};

class TileReCommand : public TilePointerTest, public testing::WithParamInterface<ReCommandCase>
{};

TEST_P(TileReCommand, APressOnADeployedUnitsTileTakesItBackOnlyWhenItsSideMayCommand)
{
    const ReCommandCase& c = GetParam();
    Manager->PlayWithAI = c.AgainstBot;
    StartTurn(c.TurnIndex);
    TerrainTile& tile = PlayableTile();
    TileUnit& unit = Put(3, c.Faction, tile.TileID);
    if (c.AnotherCommanded) {
        TileUnit& card = HandCard(2, UnitType::Blue);
        card.ApplyCommandingUnit(PlayableTile(), true);
        ASSERT_EQ(Manager->CurrentCommandUnit.Get(), &card);
    }

    ClickTile(tile);

    EXPECT_EQ(unit.CurrentState(), c.ReCommanded ? UnitState::Commanding : UnitState::Deploy);
    EXPECT_EQ(unit.LastDeployedTile.Get(), c.ReCommanded ? &tile : nullptr);
    // Compares with this unit only, so a different unit under command counts as not taken back.
    EXPECT_EQ(Manager->CurrentCommandUnit.Get() == &unit, c.ReCommanded);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TileReCommand,
    testing::Values(ReCommandCase{"BlueAgainstTheBot", true, 0, UnitType::Blue, false, true},
                    ReCommandCase{"RedAgainstTheBot", true, 1, UnitType::Red, false, false},
                    ReCommandCase{"RedInLocalVersus", false, 1, UnitType::Red, false, true},
                    ReCommandCase{"TheOtherSidesUnit", false, 0, UnitType::Red, false, false},
                    ReCommandCase{"WhileAnotherIsCommanded", false, 0, UnitType::Blue, true, false}),
    [](const testing::TestParamInfo<ReCommandCase>& param) { return std::string(param.param.Name); });

class TileTutorialTurn : public TilePointerTest, public testing::WithParamInterface<int>
{};

// One turn lets the press take the unit back. Two turns leave it deployed and raise the notice, so
// having turned it at all is not enough.
TEST_P(TileTutorialTurn, StepTwoWantsTheUnitTurnedExactlyOnce)
{
    const int turns = GetParam();
    StartTutorialAt(*Manager, 2);
    TerrainTile& tile = PlayableTile();
    TileUnit& unit = Put(6, UnitType::Blue, tile.TileID);
    for (int i = 0; i < turns; ++i) {
        unit.Rotate(true, true);
    }

    ClickTile(tile);

    const bool passes = turns == 1;
    EXPECT_EQ(unit.CurrentState(), passes ? UnitState::Commanding : UnitState::Deploy);
    EXPECT_EQ(Notices, passes ? std::vector<std::string>{}
                              : std::vector<std::string>{"Notification_FollowInstruction"});
}

INSTANTIATE_TEST_SUITE_P(Turns, TileTutorialTurn, testing::Values(1, 2));

TEST_F(TilePointerTest, ATouchHeldOnATileShowsItsInfoAfterThreeTenthsOfASecond)
{
    Engine().SetMobile(true);
    TerrainTile& tile = PlayableTile();
    Put(3, UnitType::Blue, tile.TileID);
    PointAt(tile.GetGameObject().Position());
    Button(true);
    // 0.25 s is short of the limit. The next 0.05 s brings the hold to 0.30 s with the button
    // still down and the pointer unmoved.
    StepSeconds(0.25, engine::Clock::Scaled);
    EXPECT_FALSE(tile.InfoShownOnHold());
    StepSeconds(0.05, engine::Clock::Scaled);
    EXPECT_TRUE(tile.InfoShownOnHold());
}

} // namespace
} // namespace test
