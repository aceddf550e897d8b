#pragma once

// What the pointer is over in one frame, shared by every tile of a board, so that the
// world and the interface are ray cast once per frame rather than once per tile, and
// the tile the pointer hovers.

#include "engine/core/Ref.hpp"

#include <cstdint>
#include <vector>

namespace Vesk::Gameplay {

class TerrainTile;

struct TilePointerState
{
    // The frame the state was taken in; -1 before the first.
    std::int64_t Frame = -1;
    // The input manager accepts pointer input from the current player.
    bool Allowed = false;
    bool OverUI = false;
    // The tile each hit under the pointer belongs to (null for none), nearest first.
    std::vector<engine::Ref<TerrainTile>> HitTiles;
    engine::Ref<TerrainTile> HoveredTile;
};

} // namespace Vesk::Gameplay
