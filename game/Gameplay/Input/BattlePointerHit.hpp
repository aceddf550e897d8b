#pragma once

// One collider under a ray cast from the camera through a pointer, with what the
// battle's input reads of it, resolved when the frame's input is read.

#include "engine/core/GameObject.hpp"

namespace Vesk::Gameplay {

class TerrainTile;
class TileUnit;

struct BattlePointerHit
{
    // The collider's object.
    engine::GameObject* Object = nullptr;
    // The unit on the collider or a parent, or null.
    TileUnit* Unit = nullptr;
    // The unit stands on a tile (a board unit rather than a hand card).
    bool UnitOnTile = false;
    // The unit belongs to the local player.
    bool UnitIsMine = false;
    // The tile on the collider or a parent, else the tile of the unit hit, or null.
    TerrainTile* Tile = nullptr;
    bool TileHoldsUnit = false;
    // The tile is the commanded unit's current or last deployed tile, or the collider
    // sits on the commanded unit's own object: a click there means nothing.
    bool IsCommandUnitPlace = false;
    // The object a click aims at: the tile's, else the collider's.
    engine::GameObject* Target = nullptr;
    // What a click on the target would do with the commanded unit.
    bool Attackable = false;
    bool Movable = false;
};

} // namespace Vesk::Gameplay
