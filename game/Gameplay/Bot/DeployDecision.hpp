#pragma once

// One option of the bot: a unit on a tile with a facing, and its score.

#include "engine/core/Ref.hpp"

namespace Vesk::Gameplay {

class TerrainTile;
class TileUnit;

struct DeployDecision
{
    // Facing None: the bot has no preference and picks one when it acts.
    static constexpr int NO_DIRECTION = 6;

    int Point = 0;
    engine::Ref<TileUnit> Unit;
    engine::Ref<TerrainTile> Terrain;
    int Direction = 0;
};

} // namespace Vesk::Gameplay
