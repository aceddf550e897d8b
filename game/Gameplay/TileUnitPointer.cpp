#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"

namespace Vesk::Gameplay {

void TileUnit::OnDroppedOnTerrainTile(TerrainTile& tile)
{
    ApplyCommandingUnit(tile, true);
}

} // namespace Vesk::Gameplay
