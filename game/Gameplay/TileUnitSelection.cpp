#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/CommandRingManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void TileUnit::Selection(bool isPlayer)
{
    _animator.ResetTrigger("Drop");
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->CurrentSelectUnit.Reset(this);
        // On a touch screen there is no hover, so picking a unit up explains it.
        if (isPlayer && engine::Engine::Current().IsMobile()) {
            manager->ShowUnitInfo(this);
        }
    }
    if (const auto* input = Common::VeskInputManager::Instance(); input != nullptr && input->IsCurrentDeviceGamepad()) {
        _animator.SetBool("IsDrag", true);
    }
}

void TileUnit::ApplyCommandingUnit(TerrainTile& tile, bool isSetState)
{
    CancelPendingDropTransition();
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->RemoveFromHand(*this);
    }
    // A unit lifted from another tile leaves that tile behind.
    if (TerrainTile* last = LastDeployedTile.Get(); last != nullptr && last != &tile) {
        last->ClearCommandingState(true, true);
    }
    _colliderEnabled = true;
    auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr) {
        manager->CurrentSelectUnit.Reset(this);
    }
    GetGameObject().SetParent(nullptr, true);
    _animator.SetBool("IsDrag", false);
    _animator.SetTrigger("Command");
    _currentTerrain.Reset();
    tile.CommandingUnit(isSetState);
    // The hand change and the tile may have run other code: look the manager up again.
    manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        UpdateIndicator();
        return;
    }
    manager->TileUnitCommand();
    if (manager->SuppressCommandUI()) {
        UpdateIndicator();
        return;
    }
    if (CommandRingManager* ring = manager->GetCommandRingManager()) {
        // A card from the hand has no tile to cancel back to.
        ring->DisableCancelButton(!LastDeployedTile);
        ring->DisableRetreatButton(WasCharmed());
    }
    UpdateIndicator();
    StartSequence(RefreshCommandPrecal());
}

engine::Sequence TileUnit::RefreshCommandPrecal()
{
    co_await engine::NextFrame();
    // The board has settled by now.
    if (_currentTerrain && _currentState == UnitState::Commanding) {
        ClearTileIndicator();
        UpdateIndicator();
    }
}

} // namespace Vesk::Gameplay
