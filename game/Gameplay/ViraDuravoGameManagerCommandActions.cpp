// What a commanded unit can do besides deploying and turning: retreat to the hand,
// cancel back to the tile it was taken from, leave command (dragged on or back to the
// hand), and a deployed unit's re-command. Each has one check, asked by its local entry
// and by the master's request handler; online the master's apply reaches every client.

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/NetworkView.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

namespace Vesk::Gameplay {

namespace {

using engine::net::MessageInfo;
using engine::net::RpcTarget;

// The modulus for the facing arithmetic in ApplyCancelRedeployUnit, which expects facings from 0
// to 5.
constexpr int SIDE_COUNT = 6;

} // namespace

// --- retreat

ActionRefusal ViraDuravoGameManager::CheckRetreat(const TileUnit* unit) const
{
    using Kind = ActionRefusal::Kind;
    // The state of the whole battle is asked before the unit, so a closed phase, a running combat
    // or a summon sequence refuses even a valid unit.
    if (Phase != Phase::Playing || Combating || IsSummonSequenceActive()) {
        return {Kind::Closed};
    }
    if (unit == nullptr) {
        return {Kind::NoUnit};
    }
    // Sides count from 1 as UnitType but from 0 as a turn index, so index 0 becomes UnitType 1.
    // The hand tested is that of the side whose turn it is, and a full one is reported before any
    // problem with the unit's command.
    if (IsHandFull(static_cast<UnitType>(m_currentPlayerTurnIndex + 1))) {
        return {Kind::HandFull, "Notification_NoSpace"};
    }
    if (const ActionRefusal commanded = CheckCommanded(unit); commanded.Refused()) {
        return commanded;
    }
    // Shares its notice key with the full hand, so a caller has to compare Kind to tell the two
    // refusals apart.
    if (!unit->RetreatAble()) {
        return {Kind::CannotRetreat, "Notification_NoSpace"};
    }
    return {};
}

// Overwrites notifyKey on success as well as on refusal. A false result can come with an empty
// key, which RetreatUnit treats as a refusal to stay silent about.
bool ViraDuravoGameManager::CanRetreatLocal(std::string& notifyKey) const
{
    const ActionRefusal refusal = CheckRetreat(CurrentCommandUnit.Get());
    notifyKey = refusal.Notice;
    return !refusal.Refused();
}

void ViraDuravoGameManager::RetreatUnit()
{
    // Needs a selected unit as well as a commanded one, while CancelRedeployUnit asks for the
    // commanded unit alone.
    if (!CurrentCommandUnit || !CurrentSelectUnit || !CanAcceptCurrentPlayerPointerUI()) {
        return;
    }
    std::string notifyKey;
    if (!CanRetreatLocal(notifyKey)) {
        if (!notifyKey.empty()) {
            Notify(notifyKey);
        }
        return;
    }
    RequestOrApply(&ViraDuravoGameManager::RequestRetreatUnit, &ViraDuravoGameManager::ApplyRetreatUnit);
}

// Both members take no arguments because both read CurrentCommandUnit. That works online too,
// since the apply handler stores the named unit there before it runs the apply. An action with a
// parameter, such as ReturnFromCommand, has to branch by itself.
void ViraDuravoGameManager::RequestOrApply(void (ViraDuravoGameManager::*request)(),
                                           void (ViraDuravoGameManager::*apply)())
{
    (this->*(TestVersusMode && InOnlineRoom() ? request : apply))();
}

void ViraDuravoGameManager::RequestRetreatUnit()
{
    RequestForCommandUnit("RPC_RequestRetreatUnit");
}

// A pointer means nothing on another machine, so the unit travels as its view id and the master
// looks it up again. Without a commanded unit nothing is sent.
void ViraDuravoGameManager::RequestForCommandUnit(const std::string& method)
{
    if (const TileUnit* unit = CurrentCommandUnit.Get()) {
        GetView().Rpc(method, RpcTarget::MasterClient, ViewIdOf(*unit));
    }
}

// Does not ask CheckRetreat again: the local entry or the master's handler has done so. Only a
// missing unit is caught here.
void ViraDuravoGameManager::ApplyRetreatUnit()
{
    TileUnit* unit = CurrentCommandUnit.Get();
    if (unit == nullptr) {
        return;
    }
    // Read before Retreat, so the playable tile update at the end needs nothing from a unit that
    // has already left the board.
    const UnitType faction = unit->UnitFaction();
    HideRotateUI();
    unit->Retreat(true, UnitType::None);
    CloseCommand();
    if (auto* board = _terrainManager.Get()) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(faction), true);
    }
}

// --- cancel redeploy

ActionRefusal ViraDuravoGameManager::CheckCancelRedeploy(const TileUnit* unit) const
{
    if (unit == nullptr) {
        return {ActionRefusal::Kind::NoUnit};
    }
    if (const ActionRefusal commanded = CheckCommanded(unit); commanded.Refused()) {
        return commanded;
    }
    // LastDeployedTile marks a unit picked up from the board. A unit played from the hand has
    // none, so there is no tile for a cancel to put it back on.
    if (!unit->LastDeployedTile) {
        return {ActionRefusal::Kind::NotFromBoard};
    }
    return {};
}

void ViraDuravoGameManager::CancelRedeployUnit()
{
    if (!CurrentCommandUnit || !CanAcceptCurrentPlayerPointerUI() ||
        Refused(CheckCancelRedeploy(CurrentCommandUnit.Get()))) {
        return;
    }
    RequestOrApply(&ViraDuravoGameManager::RequestCancelRedeployUnit,
                   &ViraDuravoGameManager::ApplyCancelRedeployUnit);
}

void ViraDuravoGameManager::RequestCancelRedeployUnit()
{
    RequestForCommandUnit("RPC_RequestCancelRedeployUnit");
}

void ViraDuravoGameManager::ApplyCancelRedeployUnit()
{
    TileUnit* unit = CurrentCommandUnit.Get();
    // Folds two cases into one test: no commanded unit and no tile to return to both give null, so
    // past the return below both pointers can be used.
    TerrainTile* last = unit == nullptr ? nullptr : unit->LastDeployedTile.Get();
    if (last == nullptr) {
        return;
    }
    unit->ClearBoolIndicator();
    // Back to the old facing the short way; a half turn goes clockwise.
    const int right = (unit->LastDeployRotate - unit->RotateTime() + SIDE_COUNT) % SIDE_COUNT;
    // Adding SIDE_COUNT keeps the difference from going negative before the modulus. From facing 1
    // back to 5, right is (5 - 1 + 6) % 6 = 4 and left is (1 - 5 + 6) % 6 = 2, so the unit turns
    // two steps anticlockwise.
    const int left = (unit->RotateTime() - unit->LastDeployRotate + SIDE_COUNT) % SIDE_COUNT;
    const bool clockwise = right <= left;
    // The step counts were fixed before the loop, so the facing that Rotate changes does not move
    // the bound. An unchanged facing gives 0 steps.
    for (int step = 0; step < (clockwise ? right : left); ++step) {
        unit->Rotate(clockwise, true);
    }
    // The unit may have been dragged elsewhere or be on no tile at all. It gives up that place
    // before it takes the old one; if it never left, its command on the tile is kept.
    if (unit->CurrentTerrain() != last) {
        unit->ClearUnitCommand();
    }
    unit->GetGameObject().SetPosition(last->GetGameObject().Position());
    // The link between unit and tile has two ends, set here and by SetUnit below. CheckReCommand
    // compares both, so setting just one would make the unit refuse its next command.
    unit->SetCurrentTerrain(last);
    unit->AnimatorController().SetTrigger("Deploy");
    unit->HidePreCalculateParameter();
    last->SetUnit(unit);
    CurrentSelectUnit.Reset(unit);
    last->CommandingUnit(true);
    unit->SetCurrentState(UnitState::Deploy);
    // A redeploy: no combat and no cost.
    last->Deploy(true);
    HideRotateUI();
    // Cleared once the unit is back. If it stayed set, the unit would still count as picked up
    // from the board: a return to the hand would be refused as NotFromHand.
    unit->LastDeployedTile.Reset();
    if (auto* board = _terrainManager.Get()) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(unit->UnitFaction()), true);
    }
    CloseCommand();
}

// --- return from command

ActionRefusal ViraDuravoGameManager::CheckReturnFromCommand(const TileUnit* unit, bool returnToHand) const
{
    if (unit == nullptr) {
        return {ActionRefusal::Kind::NoUnit};
    }
    // Being the active selection is not enough. A unit already in another state, such as Dragging
    // or Deploy, is refused as well.
    if (!MatchesActiveCommandSelection(unit) || unit->CurrentState() != UnitState::Commanding) {
        return {ActionRefusal::Kind::NotCommanded};
    }
    // A unit taken from the board goes back by a cancel, never to the hand.
    if (returnToHand && unit->LastDeployedTile) {
        return {ActionRefusal::Kind::NotFromHand};
    }
    return {};
}

void ViraDuravoGameManager::ReturnFromCommand(bool returnToHand)
{
    // Branches here instead of through RequestOrApply because the returnToHand flag has to travel
    // with the action.
    if (TestVersusMode && InOnlineRoom()) {
        RequestReturnFromCommand(returnToHand);
        return;
    }
    ApplyReturnFromCommand(returnToHand);
}

void ViraDuravoGameManager::RequestReturnFromCommand(bool returnToHand)
{
    // Prefers the commanded unit and falls back to the selected one, the same choice
    // ApplyReturnFromCommand makes for a return to the hand.
    const TileUnit* unit = CurrentCommandUnit ? CurrentCommandUnit.Get() : CurrentSelectUnit.Get();
    if (InOnlineRoom() && unit != nullptr) {
        GetView().Rpc("RPC_RequestReturnFromCommand", RpcTarget::MasterClient, ViewIdOf(*unit), returnToHand);
    }
}

void ViraDuravoGameManager::ApplyReturnFromCommand(bool returnToHand)
{
    if (returnToHand) {
        TileUnit* unit = CurrentCommandUnit ? CurrentCommandUnit.Get() : CurrentSelectUnit.Get();
        if (unit != nullptr) {
            unit->ClearBoolIndicator();
            // A unit in the hand must not remember a tile, or its next deployment could be
            // cancelled back to a place it no longer holds.
            unit->LastDeployedTile.Reset();
            // The true is what makes ReturnToHand add the card to the pile, and None stands for
            // the side whose turn it is.
            ReturnToHand(*unit, true, UnitType::None);
        }
    } else if (TileUnit* unit = CurrentCommandUnit.Get()) {
        // Dragged on: it leaves its tile but stays the commanded unit.
        unit->ClearUnitCommand();
    }
    HideRotateUI();
    // Has to run before the resets below, which would leave it with no unit to pass.
    ClearOrphanedCommandingTiles(CurrentCommandUnit ? CurrentCommandUnit.Get() : CurrentSelectUnit.Get());
    if (returnToHand) {
        // If another unit is commanded than the one selected, that command stays and the end-turn
        // button is left alone. Two empty references compare equal too, so the button also comes
        // back when there was no unit.
        if (CurrentCommandUnit.Get() == CurrentSelectUnit.Get()) {
            CurrentCommandUnit.Reset();
            ToggleEndTurnButton(true);
        }
        CurrentSelectUnit.Reset();
    }
    // Cleared for a drag as well, so during a drag CurrentCommandUnit can be set while this flag
    // is false.
    _isCommanding = false;
}

void ViraDuravoGameManager::ReturnToHand(TileUnit& unit, bool wasDrag, UnitType faction)
{
    // Only the commanded unit has a drop animation and indicators to settle; another unit goes
    // straight to the hand.
    if (&unit == CurrentCommandUnit.Get()) {
        unit.AnimatorController().SetTrigger("Drop");
        unit.ClearBoolIndicator();
        unit.ClearTileIndicator();
    }
    // Without a drag the call ends after the visual reset: state, tile and hand stay as they were.
    if (!wasDrag) {
        return;
    }
    // None means the side in turn, any other value names its own hand. An index outside the hands
    // leaves before the unit's state or tile is touched.
    const int index = faction == UnitType::None ? m_currentPlayerTurnIndex : GetFactionIndex(faction);
    if (index < 0 || index >= static_cast<int>(_playerHand.size())) {
        return;
    }
    unit.SetCurrentState(UnitState::None);
    unit.SetCurrentTerrain(nullptr);
    if (CardsPile* hand = _playerHand[static_cast<std::size_t>(index)].Get()) {
        hand->Add(&unit.GetGameObject(), true);
    }
    OnHandChange.Raise();
}

// --- re-command

bool ViraDuravoGameManager::CanLocalPlayerCommandUnit(const TileUnit& unit) const
{
    // Compares the unit with the side in turn, so turn index 1 accepts units whose faction is 2.
    return Phase == Phase::Playing && !Combating && !IsSummonSequenceActive() &&
           static_cast<int>(unit.UnitFaction()) == m_currentPlayerTurnIndex + 1;
}

ActionRefusal ViraDuravoGameManager::CheckReCommand(const TerrainTile* tile, const TileUnit* unit) const
{
    using Kind = ActionRefusal::Kind;
    if (tile == nullptr) {
        return {Kind::NoTile};
    }
    if (unit == nullptr) {
        return {Kind::NoUnit};
    }
    if (Phase != Phase::Playing || Combating || IsSummonSequenceActive()) {
        return {Kind::Closed};
    }
    if (!MatchesActiveCommandUnit(unit)) {
        return {Kind::Commanding};
    }
    // Tile and unit arrive as two separate ids, so each can exist without belonging to the other.
    // The unit has to be deployed, point to this tile and be the one the tile holds.
    if (unit->CurrentState() != UnitState::Deploy || unit->CurrentTerrain() != tile || tile->Unit() != unit) {
        return {Kind::NotDeployedThere};
    }
    return {};
}

void ViraDuravoGameManager::RequestReCommand(int tileId, int unitViewId)
{
    if (!InOnlineRoom()) {
        return;
    }
    GetView().Rpc("RPC_RequestReCommand", RpcTarget::MasterClient, tileId, unitViewId);
}

// --- the dragging flag and the game speed

void ViraDuravoGameManager::ResetDraggingFlag()
{
    StartSequence(ResetDraggingFlagDelayed());
}

engine::Sequence ViraDuravoGameManager::ResetDraggingFlagDelayed()
{
    // Real time, so the delay stays the same when DoubleGameSpeed has raised the time scale.
    co_await engine::WaitSeconds(DRAGGING_FLAG_DELAY, engine::Clock::Unscaled);
    IsDraggingItem = false;
}

void ViraDuravoGameManager::DoubleGameSpeed()
{
    SetGameSpeed(GAME_SPEED_UP, true);
}

void ViraDuravoGameManager::DefaultGameSpeed()
{
    SetGameSpeed(1.0f, false);
}

void ViraDuravoGameManager::SetGameSpeed(float scale, bool speedUp)
{
    // After the end of the game the time scale is left alone, but the player's choice is still
    // saved below.
    if (!IsEndGame) {
        engine::Time::SetTimeScale(scale);
    }
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetBool("GameSpeedUp", speedUp);
        save->Save();
    }
}

// --- online versus

void ViraDuravoGameManager::RegisterCommandActionRpcs()
{
    auto& view = GetView();
    // A request names the unit by its view; the master asks the action's check.
    const auto onUnitRequest = [this, &view](const std::string& request, const std::string& apply,
                                             auto check) {
        // The handler outlives this helper's call, so the apply name and the check are captured by
        // value.
        view.RegisterRpcWithInfo<int>(request, [this, apply, check](int unitViewId, const MessageInfo& info) {
            // All clients register the same handlers; this test leaves the decision to the master.
            if (!IsMasterClient()) {
                return;
            }
            const TileUnit* unit = UnitOfView(unitViewId);
            // The check is evaluated as an argument, before RefusedRequest looks at the sender, so
            // it has to cope with a null unit from an unknown view id. The checks passed in here
            // return NoUnit for that.
            if (!RefusedRequest(info, unit, unitViewId, (this->*check)(unit))) {
                SendApply(apply, {unitViewId});
            }
        });
    };
    const auto onUnitApply = [this, &view](const std::string& apply, void (ViraDuravoGameManager::*run)()) {
        view.RegisterRpcWithInfo<int>(apply, [this, run](int unitViewId, const MessageInfo& info) {
            if (TileUnit* unit = UnitOfView(unitViewId); AcceptApply(info) && unit != nullptr) {
                // The apply methods take no unit and work on CurrentCommandUnit. Setting it here
                // makes a client that never picked the unit run the same steps as the one that
                // did.
                CurrentCommandUnit.Reset(unit);
                (this->*run)();
            }
        });
    };
    // The request names must match the strings the Request methods send, and each apply name must
    // match the one given to onUnitApply.
    onUnitRequest("RPC_RequestRetreatUnit", "RPC_ApplyRetreatUnit", &ViraDuravoGameManager::CheckRetreat);
    onUnitApply("RPC_ApplyRetreatUnit", &ViraDuravoGameManager::ApplyRetreatUnit);
    onUnitRequest("RPC_RequestCancelRedeployUnit", "RPC_ApplyCancelRedeployUnit",
                  &ViraDuravoGameManager::CheckCancelRedeploy);
    onUnitApply("RPC_ApplyCancelRedeployUnit", &ViraDuravoGameManager::ApplyCancelRedeployUnit);

    // Registered by hand because the extra flag does not fit the helpers above. The same flag goes
    // into the check and on to the apply.
    view.RegisterRpcWithInfo<int, bool>(
        "RPC_RequestReturnFromCommand", [this](int unitViewId, bool returnToHand, const MessageInfo& info) {
            if (!IsMasterClient()) {
                return;
            }
            const TileUnit* unit = UnitOfView(unitViewId);
            if (!RefusedRequest(info, unit, unitViewId, CheckReturnFromCommand(unit, returnToHand))) {
                SendApply("RPC_ApplyReturnFromCommand", {unitViewId, returnToHand});
            }
        });
    view.RegisterRpcWithInfo<int, bool>(
        "RPC_ApplyReturnFromCommand", [this](int unitViewId, bool returnToHand, const MessageInfo& info) {
            if (TileUnit* unit = UnitOfView(unitViewId); AcceptApply(info) && unit != nullptr) {
                CurrentCommandUnit.Reset(unit);
                ApplyReturnFromCommand(returnToHand);
            }
        });

    view.RegisterRpcWithInfo<int, int>(
        "RPC_RequestReCommand", [this](int tileId, int unitViewId, const MessageInfo& info) {
            if (!IsMasterClient()) {
                return;
            }
            // An unknown tile id or an absent board becomes null here, which CheckReCommand
            // answers with NoTile.
            const TerrainTile* tile = _terrainManager ? _terrainManager->GetTile(tileId) : nullptr;
            const TileUnit* unit = UnitOfView(unitViewId);
            if (!RefusedRequest(info, unit, unitViewId, CheckReCommand(tile, unit))) {
                SendApply("RPC_ApplyReCommand", {tileId, unitViewId});
            }
        });
    view.RegisterRpcWithInfo<int, int>(
        "RPC_ApplyReCommand", [this](int tileId, int unitViewId, const MessageInfo& info) {
            TerrainTile* tile = _terrainManager ? _terrainManager->GetTile(tileId) : nullptr;
            TileUnit* unit = UnitOfView(unitViewId);
            // Tests only that tile and unit exist on this client; the rules were settled by the
            // master before it sent the apply.
            if (AcceptApply(info) && tile != nullptr && unit != nullptr) {
                tile->ApplyReCommandInternal(*unit);
                ClearOrphanedCommandingTiles(unit);
            }
        });
}

} // namespace Vesk::Gameplay
