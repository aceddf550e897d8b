// The player's actions: putting a card on a tile, deploying, rotating, ending the
// turn and passing. Each has a public entry that checks locally, an apply step
// shared by local and online play, and online a request the master checks again.

#include "engine/core/GameObject.hpp"
#include "engine/net/NetworkView.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

constexpr int TUTORIAL_DEPLOY_STEP = 2;
constexpr int TUTORIAL_DEPLOY_UNIT = 6;
constexpr int TUTORIAL_COMBAT_STEP = 4;

} // namespace

bool ViraDuravoGameManager::IsBotTurn() const
{
    return PlayWithAI && (m_currentPlayerTurnIndex == 1 || m_currentPlayerTurnIndex == 2);
}

bool ViraDuravoGameManager::IsTurnActionOpen() const
{
    return Phase == Phase::Playing && !Combating && !IsSummonSequenceActive() && !_endOfTurnCheckPending &&
           !IsEndGame;
}

void ViraDuravoGameManager::Notify(const std::string& key)
{
    OnNotification.Raise(key);
}

int ViraDuravoGameManager::ViewIdOf(const TileUnit& unit)
{
    const auto* view = unit.GetGameObject().GetComponent<engine::net::NetworkView>();
    return view == nullptr ? 0 : view->GetViewID();
}

TileUnit* ViraDuravoGameManager::UnitOfView(int viewId) const
{
    const auto* client = engine::net::RoomClient::Current();
    auto* view = client == nullptr ? nullptr : client->FindView(viewId);
    return view == nullptr ? nullptr : view->GetGameObject().GetComponent<TileUnit>();
}

bool ViraDuravoGameManager::CanAcceptCurrentPlayerPointerUI() const
{
    if (IsBotTurn()) {
        return false;
    }
    return !TestVersusMode || !InOnlineRoom() || IsMyTurn();
}

bool ViraDuravoGameManager::CanManipulateCommandUnitState() const
{
    return IsTurnActionOpen();
}

bool ViraDuravoGameManager::CanSenderManipulateCommandUnitState(const engine::net::Player& sender,
                                                                TileUnit& unit) const
{
    return CanManipulateCommandUnitState() && IsSenderAuthorizedForUnit(sender, &unit, true) &&
           m_currentPlayerTurnIndex + 1 == static_cast<int>(unit.UnitFaction());
}

bool ViraDuravoGameManager::IsSenderAuthorizedForUnit(const engine::net::Player& sender, TileUnit* unit,
                                                      bool requireCurrentTurn) const
{
    if (unit == nullptr) {
        return false;
    }
    if (!TestVersusMode) {
        return true;
    }
    if (!InOnlineRoom() || sender.ActorNumber <= 0) {
        return false;
    }
    if (requireCurrentTurn && GetPlayerIndex(sender) != m_currentPlayerTurnIndex) {
        return false;
    }
    const int owner =
        unit->OwnerActorNumber > 0 ? unit->OwnerActorNumber : GetOwnerActorByFaction(unit->UnitFaction());
    return owner == sender.ActorNumber;
}

bool ViraDuravoGameManager::MatchesActiveCommandUnit(TileUnit* unit) const
{
    if (unit == nullptr) {
        return false;
    }
    return !CurrentCommandUnit || CurrentCommandUnit.Get() == unit;
}

int ViraDuravoGameManager::GetPlayerIndex(const engine::net::Player& p)
{
    return p.IsMasterClient ? 0 : 1;
}

void ViraDuravoGameManager::EndCommand()
{
    _isCommanding = false;
    CurrentCommandUnit.Reset();
}

// --- putting a hand card on a tile

void ViraDuravoGameManager::CommandUnit(TileUnit& unit, TerrainTile& tile)
{
    if (!CanAcceptCurrentPlayerPointerUI() || !IsTurnActionOpen() || CurrentCommandUnit) {
        return;
    }
    const auto side = static_cast<std::size_t>(m_currentPlayerTurnIndex);
    const CardsPile* hand = side < _playerHand.size() ? _playerHand[side].Get() : nullptr;
    const auto playable = _terrainManager ? _terrainManager->PlayableTile() : std::vector<TerrainTile*>{};
    if (hand == nullptr || !hand->Contains(unit.GetGameObject()) ||
        static_cast<int>(unit.UnitFaction()) != m_currentPlayerTurnIndex + 1 || !tile.IsFreePlain() ||
        std::find(playable.begin(), playable.end(), &tile) == playable.end()) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestCommandingUnit", engine::net::RpcTarget::MasterClient, ViewIdOf(unit),
                      tile.TileID, true);
        return;
    }
    ApplyCommandUnit(unit, tile);
}

void ViraDuravoGameManager::ApplyCommandUnit(TileUnit& unit, TerrainTile& tile)
{
    RemoveFromHand(unit, static_cast<int>(unit.UnitFaction()) - 1);
    CurrentSelectUnit.Reset(&unit);
    tile.CommandingUnit(true);
    CurrentCommandUnit.Reset(&unit);
    _isCommanding = true;
    ToggleEndTurnButton(false);
}

// --- deploying

void ViraDuravoGameManager::Deploy()
{
    if (!CurrentCommandUnit || !CanAcceptCurrentPlayerPointerUI() || !ValidateDeploy()) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestDeploy", engine::net::RpcTarget::MasterClient,
                      ViewIdOf(*CurrentCommandUnit));
        return;
    }
    ApplyDeploy();
}

bool ViraDuravoGameManager::ValidateDeploy()
{
    TileUnit* unit = CurrentCommandUnit.Get();
    if (unit == nullptr) {
        return false;
    }
    if (IsTutorialScene && !ValidateTutorialDeploy(unit)) {
        Notify("Notification_FollowInstruction");
        return false;
    }
    // The points come first, so a short side hears why even while combat runs.
    const auto* points = CurrentPlayerCommandPointAt(m_currentPlayerTurnIndex);
    if (points == nullptr || points->Value() < unit->DeployCost()) {
        Notify("Notification_NoCP");
        return false;
    }
    if (!IsTurnActionOpen()) {
        return false;
    }
    return unit->CurrentState() == UnitState::Commanding && unit->CurrentTerrain() != nullptr;
}

bool ViraDuravoGameManager::ValidateTutorialDeploy(TileUnit* unit) const
{
    const bool constrained =
        IsTutorialScene && TutorialStep >= 0 && unit != nullptr && TutorialStep == TUTORIAL_DEPLOY_STEP;
    return !constrained || (unit->Data().ID == TUTORIAL_DEPLOY_UNIT && unit->RotateTime() == 1);
}

void ViraDuravoGameManager::ApplyDeploy()
{
    TileUnit* unit = CurrentCommandUnit.Get();
    if (unit == nullptr) {
        return;
    }
    unit->Deploying(true);
    // The dominated-tile counters follow the board after every deployment.
    if (_terrainManager) {
        _terrainManager->UpdateDominatedTerrain();
    }
    if (unit->IsAlive()) {
        OnDeployWithUnit.Raise(*unit);
    }
    CurrentSelectUnit.Reset();
    EndCommand();
    if (!IsEndGame) {
        Phase = Phase::Playing;
    }
    if (!Combating && !IsSummoning) {
        ToggleEndTurnButton(true);
    }
    OnDeploy.Raise();
}

// --- rotating

void ViraDuravoGameManager::RotateRight()
{
    if (!CurrentCommandUnit || !CanAcceptCurrentPlayerPointerUI()) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestRotate", engine::net::RpcTarget::MasterClient,
                      ViewIdOf(*CurrentCommandUnit), true);
        return;
    }
    ApplyRotate(true);
}

void ViraDuravoGameManager::RotateLeft()
{
    if (!CurrentCommandUnit || !CanAcceptCurrentPlayerPointerUI()) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestRotate", engine::net::RpcTarget::MasterClient,
                      ViewIdOf(*CurrentCommandUnit), false);
        return;
    }
    ApplyRotate(false);
}

void ViraDuravoGameManager::ApplyRotate(bool clockwise)
{
    if (TileUnit* unit = CurrentCommandUnit.Get()) {
        unit->Rotate(clockwise, true);
    }
}

// --- ending the turn and passing

void ViraDuravoGameManager::Combat()
{
    if (CanAcceptCurrentPlayerPointerUI()) {
        ExecuteCombat();
    }
}

void ViraDuravoGameManager::BotCombat()
{
    if (IsBotTurn()) {
        ExecuteCombat();
    }
}

void ViraDuravoGameManager::ExecuteCombat()
{
    if (IsTutorialScene && TutorialStep >= 0 && TutorialStep < TUTORIAL_COMBAT_STEP) {
        Notify("Notification_FollowInstruction");
        return;
    }
    if (PhaseBannerShown || !IsTurnActionOpen() || CurrentCommandUnit || IsDraggingItem) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestCombat", engine::net::RpcTarget::MasterClient);
        return;
    }
    ApplyCombat();
}

void ViraDuravoGameManager::ApplyCombat()
{
    ToggleEndTurnButton(false);
    // No action may slip in between the end-turn command and the turn change.
    _endOfTurnCheckPending = true;
    StartSequence(EndOfTurnCheck());
}

engine::Sequence ViraDuravoGameManager::EndOfTurnCheck()
{
    if (_terrainManager) {
        _terrainManager->UpdateDominatedTerrain();
    }
    co_await engine::WaitSeconds(END_OF_TURN_CHECK_DELAY, engine::Clock::Scaled);
    _endOfTurnCheckPending = false;
    ChangeTurn();
}

void ViraDuravoGameManager::Pass()
{
    if (CurrentCommandUnit || IsDraggingItem || !IsTurnActionOpen() || !CanAcceptCurrentPlayerPointerUI()) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestPass", engine::net::RpcTarget::MasterClient);
        return;
    }
    ApplyPass();
}

} // namespace Vesk::Gameplay
