// Commanding in online versus, on the unit's own network view: the requester asks the
// master, the master checks and sends the apply call to every client, itself included.
// A refused request is answered to its sender, whose client then takes the card back.

#include "engine/core/GameObject.hpp"
#include "engine/net/NetworkView.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

using engine::net::MessageInfo;
using engine::net::RpcTarget;

void TileUnit::CommandingUnit(TerrainTile& tile, bool isSetState)
{
    if (auto* view = GetGameObject().GetComponent<engine::net::NetworkView>()) {
        view->Rpc("RPC_RequestCommandingUnit", RpcTarget::MasterClient, view->GetViewID(), tile.TileID,
                  isSetState);
    }
}

void TileUnit::RegisterCommandingRpcs()
{
    auto* view = GetGameObject().GetComponent<engine::net::NetworkView>();
    if (view == nullptr || _commandingRpcsRegistered) {
        return;
    }
    _commandingRpcsRegistered = true;
    view->RegisterRpcWithInfo<int, int, bool>(
        "RPC_RequestCommandingUnit",
        [this](int unitViewId, int tileId, bool isSetState, const MessageInfo& info) {
            RPC_RequestCommandingUnit(unitViewId, tileId, isSetState, info);
        });
    view->RegisterRpcWithInfo<int, int, bool>(
        "RPC_ApplyCommandingUnit",
        [this](int unitViewId, int tileId, bool isSetState, const MessageInfo& info) {
            RPC_ApplyCommandingUnit(unitViewId, tileId, isSetState, info);
        });
}

void TileUnit::HandleRequestRefused(int unitViewId)
{
    const auto* view = GetGameObject().GetComponent<engine::net::NetworkView>();
    // A card still held after its drop must not stay in the player's hand of the pointer.
    if (view != nullptr && view->GetViewID() == unitViewId && _currentState == UnitState::Dragging) {
        OnDroppedOutside();
    }
}

ActionRefusal TileUnit::CheckCommandingRequest(const MessageInfo& info, TileUnit* unit,
                                               const TerrainTile* tile) const
{
    using Kind = ActionRefusal::Kind;
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || unit == nullptr) {
        return {Kind::NoUnit};
    }
    // A card from the hand has the hand's one check; the commanded unit may move to another free tile.
    if (unit != manager->CurrentCommandUnit.Get() || unit->CurrentState() != UnitState::Commanding) {
        return manager->CheckCommandUnit(unit, tile);
    }
    if (!manager->IsTurnActionOpen()) {
        return {Kind::Closed};
    }
    if (tile == nullptr) {
        return {Kind::NoTile};
    }
    if (!manager->IsSenderAuthorizedForUnit(info.Sender, unit, true)) {
        return {Kind::Sender};
    }
    if (static_cast<int>(unit->UnitFaction()) != manager->CurrentPlayerTurnIndex() + 1) {
        return {Kind::WrongSide};
    }
    if (tile->IsLocation()) {
        return {Kind::TileNotPlayable};
    }
    if (tile->Unit() != nullptr && tile->Unit() != unit) {
        return {Kind::TileTaken};
    }
    return {};
}

void TileUnit::RPC_RequestCommandingUnit(int unitViewId, int tileId, bool isSetState, const MessageInfo& info)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || !manager->IsMasterClient()) {
        return;
    }
    TileUnit* unit = manager->UnitOfView(unitViewId);
    const auto* board = _terrainManager.Get();
    const TerrainTile* tile = board == nullptr ? nullptr : board->GetTile(tileId);
    if (manager->RefusedRequest(info, unit, unitViewId, CheckCommandingRequest(info, unit, tile))) {
        return;
    }
    // Until the apply comes back to the master, a second request could pass the same checks.
    manager->_masterApplyInFlight = true;
    if (auto* view = GetGameObject().GetComponent<engine::net::NetworkView>()) {
        view->Rpc("RPC_ApplyCommandingUnit", RpcTarget::All, unitViewId, tileId, isSetState);
    }
}

void TileUnit::RPC_ApplyCommandingUnit(int unitViewId, int tileId, bool isSetState, const MessageInfo& info)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || !manager->AcceptApply(info)) {
        return;
    }
    TileUnit* unit = manager->UnitOfView(unitViewId);
    auto* board = _terrainManager.Get();
    TerrainTile* tile = board == nullptr ? nullptr : board->GetTile(tileId);
    if (unit != nullptr && tile != nullptr) {
        unit->ApplyCommandingUnit(*tile, isSetState);
    }
}

} // namespace Vesk::Gameplay
