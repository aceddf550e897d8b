#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void ViraDuravoGameManager::TileUnitCommand()
{
    CurrentCommandUnit.Reset(CurrentSelectUnit.Get());
    _isCommanding = CurrentCommandUnit.IsAlive();
    ClearOrphanedCommandingTiles();
    ToggleEndTurnButton(false);
}

void ViraDuravoGameManager::ClearOrphanedCommandingTiles()
{
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return;
    }
    for (const auto& ref : board->Terrains()) {
        TerrainTile* tile = ref.Get();
        if (tile == nullptr || !tile->Commanding) {
            continue;
        }
        const TileUnit* occupant = tile->Unit();
        const bool waiting = occupant != nullptr && occupant->CurrentState() == UnitState::Commanding &&
                             occupant == CurrentCommandUnit.Get();
        if (!waiting) {
            tile->ClearCommandingState(false, false);
        }
    }
}

void ViraDuravoGameManager::NormalizeBotTurnInteractionState(UnitType botFaction)
{
    if (TileUnit* commanded = CurrentCommandUnit.Get()) {
        commanded->ClearBoolIndicator();
        commanded->ClearTileIndicator();
    }
    // Only the bot's own card still in hand may stay picked up.
    const TileUnit* selected = CurrentSelectUnit.Get();
    if (selected != nullptr && (selected->UnitFaction() != botFaction || selected->CurrentTerrain() != nullptr ||
                                selected->IsDeath())) {
        CurrentSelectUnit.Reset();
    }
    EndCommand();
    IsDraggingItem = false;
    ClearOrphanedCommandingTiles();
}

} // namespace Vesk::Gameplay
