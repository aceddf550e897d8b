#include "tests/game/Gameplay/Bot/BotBoardFixture.hpp"

#include <cmath>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Blue plays the board mirrored east to west: a position scored by a Red bot and its
// mirror image scored by a Blue bot must come out the same.
class BotMirrorTest : public BotBoardFixture
{
protected:
    struct Piece
    {
        int Tile;
        bool Ally;
        std::vector<SideType> Sides;
    };
    struct Position
    {
        const char* Name;
        std::vector<SideType> Sides;
        int Facing;
        int Tile;
        std::vector<Piece> Others;
    };

    // The tile at the mirror image of a tile's position across the board's north-south axis.
    int Mirror(int tileId) const
    {
        const engine::Vector2 at = Board->GetTile(tileId)->GetGameObject().Position();
        for (const auto& tile : Board->Terrains()) {
            const engine::Vector2 other = tile->GetGameObject().Position();
            if (std::abs(other.x + at.x) < 0.01f && std::abs(other.y - at.y) < 0.01f) {
                return tile->TileID;
            }
        }
        ADD_FAILURE() << "no mirror tile for " << tileId;
        return tileId;
    }

    // Side i points at facing + i; in the mirror image it must point at 5 - (facing + i).
    static std::vector<SideType> MirrorSides(const std::vector<SideType>& sides)
    {
        std::vector<SideType> mirrored(6, SideType::None);
        for (std::size_t j = 0; j < 6; ++j) {
            mirrored[j] = sides[(6 - j) % 6];
        }
        return mirrored;
    }
    // A unit standing at facing 0 lists its sides by direction: d becomes 5 - d.
    static std::vector<SideType> MirrorDirections(const std::vector<SideType>& sides)
    {
        return {sides.rbegin(), sides.rend()};
    }

    // The hand option's whole score for the bot of `side`, the others placed for it.
    int Score(const Position& p, UnitType side, bool mirrored)
    {
        const UnitType enemy = side == UnitType::Red ? UnitType::Blue : UnitType::Red;
        std::vector<TileUnit*> placed;
        for (const Piece& piece : p.Others) {
            const std::vector<SideType> sides = mirrored ? MirrorDirections(piece.Sides) : piece.Sides;
            const int tile = mirrored ? Mirror(piece.Tile) : piece.Tile;
            placed.push_back(&Put(TARGET, piece.Ally ? side : enemy, tile, sides));
        }
        // The tiles' points were last counted at the end of the opponent's turn.
        Manager->SetCurrentPlayerTurnIndex(static_cast<int>(enemy) - 1);
        Board->UpdateTerrainPointForAI();
        Manager->SetCurrentPlayerTurnIndex(static_cast<int>(side) - 1);
        Data->UnitList[STRIKER]->Side = mirrored ? MirrorSides(p.Sides) : p.Sides;
        TileUnit& unit = NewUnit(STRIKER, side);
        Bot->Wire(*Manager, side);
        TerrainTile* tile = Board->GetTile(mirrored ? Mirror(p.Tile) : p.Tile);
        const int facing = mirrored ? 5 - p.Facing : p.Facing;
        Bot->CalculateDeployDecision(&unit, tile, facing);
        DeployDecision d = Bot->LastCalculatedDecision();
        d.Point += BotManager::HAND_DEPLOY_BONUS;
        Bot->ApplyActionPriorityModifiers(d, tile, facing, true);
        for (TileUnit* other : placed) {
            other->CurrentTerrain()->SetUnit(nullptr);
            other->SetCurrentTerrain(nullptr);
        }
        return d.Point;
    }
};

TEST_F(BotMirrorTest, AMirroredPositionScoresTheSameForBlueAsTheOriginalForRed)
{
    using S = SideType;
    constexpr S N = S::None, D = S::Defend, A = S::Attack, R = S::Range;
    Data->UnitList[TARGET]->HP = 6;
    SetTier(BotDifficultyTier::Medium);
    const int blueHq = Board->PlayerHQTerrain->TileID;
    const int redHq = Board->BotHQTerrain->TileID;
    const auto west = [&](int tile) { return Board->GetTile(tile)->Neighbour(4)->TileID; };
    const auto east = [&](int tile) { return Board->GetTile(tile)->Neighbour(1)->TileID; };
    const Position positions[] = {
        {"a wall facing west between its flanks, an ally behind", {D, D, N, N, N, D}, 4, CENTRE,
         {{east(CENTRE), true, {}}}},
        {"a melee strike west and a ranged one south-west", {A, N, N, N, N, R}, 4, CENTRE,
         {{west(CENTRE), false, {}}, {Centre()->Neighbour(3)->Neighbour(3)->TileID, false, {}}}},
        {"a blocked strike north-west", {A, N, N, N, N, N}, 5, CENTRE,
         {{Centre()->Neighbour(5)->TileID, false, {N, N, D, N, N, N}}}},
        {"a wall beside its own headquarters", {D, N, N, D, N, N}, 1, west(redHq), {}},
        {"a lone strike at the opponent's headquarters", {A, N, N, N, N, N}, 4, east(blueHq), {}},
        {"an advance with nothing in reach", {A, N, N, A, N, N}, 2, Centre()->Neighbour(0)->TileID, {}},
    };
    for (const Position& p : positions) {
        SCOPED_TRACE(p.Name);
        const int red = Score(p, UnitType::Red, false);
        EXPECT_EQ(Score(p, UnitType::Blue, true), red);
    }
}

// The mirror above would also hold if both sides ignored direction and headquarters;
// these pin that each side's own terms are really there.
TEST_F(BotMirrorTest, EachSideAdvancesOnTheOtherSidesHeadquarters)
{
    std::vector<SideType> striker(6, SideType::None);
    striker[0] = SideType::Attack;
    Data->UnitList[STRIKER]->Side = striker;
    TerrainTile* blueHq = Board->PlayerHQTerrain.Get();
    TerrainTile* redHq = Board->BotHQTerrain.Get();
    TerrainTile* nearBlue = blueHq->Neighbour(1)->Neighbour(1);
    TerrainTile* nearRed = redHq->Neighbour(4)->Neighbour(4);
    for (UnitType side : {UnitType::Red, UnitType::Blue}) {
        SCOPED_TRACE(FactionName(side));
        Bot->Wire(*Manager, side);
        TileUnit& unit = NewUnit(STRIKER, side);
        const int towardBlue = Bot->GetDecisionAdvanceScore(&unit, nearBlue, 1);
        const int towardRed = Bot->GetDecisionAdvanceScore(&unit, nearRed, 1);
        if (side == UnitType::Red) {
            EXPECT_GT(towardBlue, towardRed);
        } else {
            EXPECT_GT(towardRed, towardBlue);
        }
    }
}

} // namespace
} // namespace test
