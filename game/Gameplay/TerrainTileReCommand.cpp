#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void TerrainTile::ApplyReCommandInternal(TileUnit& unit)
{
    // The tile and facing a cancel falls back to.
    unit.LastDeployedTile.Reset(this);
    unit.LastDeployRotate = unit.RotateTime();
    unit.ClearBoolIndicator();
    unit.ClearTerrainBonus();
    PreserveCommandingMarker = true;
    unit.ApplyCommandingUnit(*this, true);
    if (auto* board = _terrainManager.Get()) {
        const auto* manager = _viraDuravoGameManager.Get();
        const int side = manager == nullptr ? static_cast<int>(unit.UnitFaction())
                                            : manager->CurrentPlayerTurnIndex() + 1;
        board->UpdatePlayableTerrainForFaction(side, true);
    }
    SetIndicatorState("IsAffect", true, 0.0f);
    SetIndicatorFaction(static_cast<int>(unit.UnitFaction()));
    SetIndicatorState(IS_DOMINATED, true, 0.0f);
}

} // namespace Vesk::Gameplay
