#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void TileUnit::Selection(bool /*isPlayer*/)
{
    _animator.ResetTrigger("Drop");
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->CurrentSelectUnit.Reset(this);
    }
    if (const auto* input = Common::VeskInputManager::Instance(); input != nullptr && input->IsCurrentDeviceGamepad()) {
        _animator.SetBool("IsDrag", true);
    }
}

void TileUnit::ApplyCommandingUnit(TerrainTile& tile, bool isSetState)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr) {
        manager->RemoveFromHand(*this, SideListIndex());
    }
    // A unit lifted from another tile leaves that tile behind.
    if (TerrainTile* last = LastDeployedTile.Get(); last != nullptr && last != &tile) {
        last->ClearCommandingState(true, true);
    }
    _colliderEnabled = true;
    if (manager != nullptr) {
        manager->CurrentSelectUnit.Reset(this);
    }
    _animator.SetBool("IsDrag", false);
    _animator.SetTrigger("Command");
    _currentTerrain.Reset();
    tile.CommandingUnit(isSetState);
    if (manager != nullptr) {
        manager->TileUnitCommand();
    }
}

} // namespace Vesk::Gameplay
