// The player's actions: putting a card on a tile, deploying, rotating, ending the
// turn and passing. Each has one check of its rules, a public entry that asks it, an
// apply step shared by local and online play, and online a request the master
// answers after asking the same check.

#include "engine/core/GameObject.hpp"
#include "engine/net/NetworkView.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// At this tutorial step ValidateTutorialDeploy lets through just the unit with the ID below,
// turned exactly once. At other steps it accepts whatever unit is offered.
constexpr int TUTORIAL_DEPLOY_STEP = 2;
constexpr int TUTORIAL_DEPLOY_UNIT = 6;
// CheckEndTurn refuses to end the turn while the tutorial step is between 0 and 3. From step 4 on
// the tutorial no longer holds it back, and CheckPass does not look at the step.
constexpr int TUTORIAL_COMBAT_STEP = 4;

} // namespace

bool ViraDuravoGameManager::IsBotTurn() const
{
    // Index 0 is the human against the bot, so turns 1 and 2 both count as the bot's.
    return PlayWithAI && (m_currentPlayerTurnIndex == 1 || m_currentPlayerTurnIndex == 2);
}

// The gate shared by the command, deploy, rotate, end-turn and pass checks, so a new state that
// must freeze the player belongs here. _endOfTurnCheckPending is raised by ApplyCombat and lowered
// by EndOfTurnCheck just before the turn changes.
bool ViraDuravoGameManager::IsTurnActionOpen() const
{
    return Phase == Phase::Playing && !Combating && !IsSummonSequenceActive() && !_endOfTurnCheckPending &&
           !IsEndGame;
}

// The popup shows the localized text, while listeners get the raw key. The event is raised even
// when no notification manager exists.
void ViraDuravoGameManager::Notify(const std::string& key)
{
    if (auto* notice = NotificationManager.Get()) {
        notice->SetupNotification(UI::VeskLocalizeManager::Localize(key));
    }
    OnNotification.Raise(key);
}

// Gives the number that online requests carry instead of a pointer; UnitOfView turns it back into
// a unit. 0 stands for a unit without a network view.
int ViraDuravoGameManager::ViewIdOf(const TileUnit& unit)
{
    const auto* view = unit.GetGameObject().GetComponent<engine::net::NetworkView>();
    return view == nullptr ? 0 : view->GetViewID();
}

// Returns null when there is no room client, no view with this id, or a view whose object carries
// no TileUnit, so test the result before using it.
TileUnit* ViraDuravoGameManager::UnitOfView(int viewId) const
{
    const auto* client = engine::net::RoomClient::Current();
    auto* view = client == nullptr ? nullptr : client->FindView(viewId);
    return view == nullptr ? nullptr : view->GetGameObject().GetComponent<TileUnit>();
}

bool ViraDuravoGameManager::CanAcceptCurrentPlayerPointerUI() const
{
    if (!CanAcceptHumanGameplayInput()) {
        return false;
    }
    // In an online versus room the local player must also hold the turn. Elsewhere ownership of
    // the turn is not asked here, so two players sharing one device both pass.
    return !TestVersusMode || !InOnlineRoom() || IsMyTurn();
}

// Decides whether an online sender may act on a unit. Outside versus mode any sender passes once
// the unit exists; in versus mode the sender needs a room, a positive actor number and ownership
// of the unit.
bool ViraDuravoGameManager::IsSenderAuthorizedForUnit(const engine::net::Player& sender, const TileUnit* unit,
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
    // With requireCurrentTurn false the owner may act on the unit during the other side's turn as
    // well.
    if (requireCurrentTurn && GetPlayerIndex(sender) != m_currentPlayerTurnIndex) {
        return false;
    }
    // A unit with no recorded owner falls back to the actor who holds its faction.
    const int owner =
        unit->OwnerActorNumber > 0 ? unit->OwnerActorNumber : GetOwnerActorByFaction(unit->UnitFaction());
    return owner == sender.ActorNumber;
}

int ViraDuravoGameManager::GetPlayerIndex(const engine::net::Player& p)
{
    return p.IsMasterClient ? 0 : 1;
}

// Drops the flag and the reference together so that they cannot disagree. The selected unit is
// left alone; a caller that is done with it resets it separately, as ApplyDeploy does.
void ViraDuravoGameManager::EndCommand()
{
    _isCommanding = false;
    CurrentCommandUnit.Reset();
}

// Turns the answer of a check into its visible effects and returns true when the caller must stop.
// The checks themselves are const and raise nothing, so they can be asked silently. A refusal
// without a notice key shows no message but still reaches OnActionRefused.
bool ViraDuravoGameManager::Refused(const ActionRefusal& refusal)
{
    if (!refusal.Refused()) {
        return false;
    }
    if (!refusal.Notice.empty()) {
        Notify(refusal.Notice);
    }
    OnActionRefused.Raise(refusal);
    return true;
}

// The unit must not be null: both callers, CheckDeploy and CheckRotate, rule that out first.
ActionRefusal ViraDuravoGameManager::CheckCommanded(const TileUnit* unit) const
{
    if (CurrentCommandUnit.Get() != unit || unit->CurrentState() != UnitState::Commanding ||
        unit->CurrentTerrain() == nullptr) {
        return {ActionRefusal::Kind::NotCommanded};
    }
    // A faction's number is one above its turn index: on turn 0 faction 1 may act, on turn 1
    // faction 2.
    if (static_cast<int>(unit->UnitFaction()) != m_currentPlayerTurnIndex + 1) {
        return {ActionRefusal::Kind::WrongSide};
    }
    return {};
}

// --- putting a hand card on a tile

ActionRefusal ViraDuravoGameManager::CheckCommandUnit(TileUnit* unit, const TerrainTile* tile) const
{
    using Kind = ActionRefusal::Kind;
    // The null tests come first because the later rules dereference both the unit and the tile.
    if (unit == nullptr) {
        return {Kind::NoUnit};
    }
    if (tile == nullptr) {
        return {Kind::NoTile};
    }
    if (!IsTurnActionOpen()) {
        return {Kind::Closed};
    }
    // One unit is commanded at a time. A second card is refused until EndCommand or CloseCommand
    // lets go of the first.
    if (CurrentCommandUnit) {
        return {Kind::Commanding};
    }
    if (static_cast<int>(unit->UnitFaction()) != m_currentPlayerTurnIndex + 1) {
        return {Kind::WrongSide};
    }
    const auto side = static_cast<std::size_t>(m_currentPlayerTurnIndex);
    // A turn index without a hand ends as NotInHand instead of reading past the array.
    const CardsPile* hand = side < _playerHand.size() ? _playerHand[side].Get() : nullptr;
    if (hand == nullptr || !hand->Contains(unit->GetGameObject())) {
        return {Kind::NotInHand};
    }
    if (!tile->IsFreePlain()) {
        return {Kind::TileTaken};
    }
    // Without a terrain manager the list is empty, so the tile is refused as not playable.
    const auto playable = _terrainManager ? _terrainManager->PlayableTile() : std::vector<TerrainTile*>{};
    if (std::find(playable.begin(), playable.end(), tile) == playable.end()) {
        return {Kind::TileNotPlayable};
    }
    return {};
}

void ViraDuravoGameManager::CommandUnit(TileUnit& unit, TerrainTile& tile)
{
    // Closed input returns before the rules are asked, so it raises no refusal event.
    if (!CanAcceptCurrentPlayerPointerUI() || Refused(CheckCommandUnit(&unit, &tile))) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        unit.CommandingUnit(tile, true);
        return;
    }
    unit.ApplyCommandingUnit(tile, true);
}

// --- deploying

ActionRefusal ViraDuravoGameManager::CheckDeploy(TileUnit* unit) const
{
    using Kind = ActionRefusal::Kind;
    if (unit == nullptr) {
        return {Kind::NoUnit};
    }
    if (IsTutorialScene && !ValidateTutorialDeploy(unit)) {
        return {Kind::FollowInstruction, "Notification_FollowInstruction"};
    }
    // The points come first, so a short side hears why even while combat runs.
    const auto* points = CurrentPlayerCommandPointAt(m_currentPlayerTurnIndex);
    // Points equal to the cost are enough: 3 points deploy a unit that costs 3, but not one that
    // costs 4.
    if (points == nullptr || points->Value() < unit->DeployCost()) {
        return {Kind::NoPoints, "Notification_NoCP"};
    }
    if (!IsTurnActionOpen()) {
        return {Kind::Closed};
    }
    return CheckCommanded(unit);
}

void ViraDuravoGameManager::Deploy()
{
    // A passed ValidateDeploy also proves that a unit is commanded, which is why the request below
    // dereferences it without a test.
    if (!CanAcceptCurrentPlayerPointerUI() || !ValidateDeploy()) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestDeploy", engine::net::RpcTarget::MasterClient,
                      ViewIdOf(*CurrentCommandUnit));
        return;
    }
    ApplyDeploy();
}

// A refusal here shows its notice and raises its event, so use CheckDeploy to ask without side
// effects.
bool ViraDuravoGameManager::ValidateDeploy()
{
    return !Refused(CheckDeploy(CurrentCommandUnit.Get()));
}

bool ViraDuravoGameManager::ValidateTutorialDeploy(const TileUnit* unit) const
{
    const bool constrained =
        IsTutorialScene && TutorialStep() >= 0 && unit != nullptr && TutorialStep() == TUTORIAL_DEPLOY_STEP;
    // At step 2, unit 6 rotated once passes, while the same unit rotated zero or two times does
    // not.
    return !constrained || (unit->Data().ID == TUTORIAL_DEPLOY_UNIT && unit->RotateTime() == 1);
}

// Carries out the deployment without asking the rules again, so callers must have checked them.
// Apart from the null test, it trusts the commanded unit as it stands.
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
    // A unit that is no longer alive after Deploying is not handed to listeners, while OnDeploy at
    // the end is raised either way.
    if (unit->IsAlive()) {
        OnDeployWithUnit.Raise(*unit);
    }
    CurrentSelectUnit.Reset();
    EndCommand();
    // If the deployment ended the battle, the phase must not go back to Playing.
    if (!IsEndGame) {
        Phase = Phase::Playing;
    }
    if (!Combating && !IsSummoning) {
        ToggleEndTurnButton(true);
    }
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->ReleaseCommandInputBlock(true);
    }
    OnDeploy.Raise();
}

// --- rotating

ActionRefusal ViraDuravoGameManager::CheckRotate(const TileUnit* unit) const
{
    if (unit == nullptr) {
        return {ActionRefusal::Kind::NoUnit};
    }
    if (!IsTurnActionOpen()) {
        return {ActionRefusal::Kind::Closed};
    }
    return CheckCommanded(unit);
}

void ViraDuravoGameManager::Rotate(bool clockwise)
{
    // Rotation has one more gate than deploying: the battle input must allow commands as well.
    if (!CanAcceptCurrentPlayerPointerUI() || !_battleInput.IsCommandAllowedWithoutDevice() ||
        Refused(CheckRotate(CurrentCommandUnit.Get()))) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestRotate", engine::net::RpcTarget::MasterClient,
                      ViewIdOf(*CurrentCommandUnit), clockwise);
        return;
    }
    ApplyRotate(clockwise);
}

// The unit stays commanded afterwards, so it can be turned again before it is deployed.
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

// The bot skips the human input gate and must hold the turn instead. From ExecuteCombat on, it
// meets the same rules as the player.
void ViraDuravoGameManager::BotCombat()
{
    if (IsBotTurn()) {
        ExecuteCombat();
    }
}

// The rules common to ending the turn and passing: an open turn, no unit under command and no item
// being dragged.
ActionRefusal ViraDuravoGameManager::CheckTurnFree() const
{
    if (!IsTurnActionOpen()) {
        return {ActionRefusal::Kind::Closed};
    }
    if (CurrentCommandUnit) {
        return {ActionRefusal::Kind::Commanding};
    }
    if (IsDraggingItem) {
        return {ActionRefusal::Kind::DraggingItem};
    }
    return {};
}

ActionRefusal ViraDuravoGameManager::CheckEndTurn() const
{
    if (IsTutorialScene && TutorialStep() >= 0 && TutorialStep() < TUTORIAL_COMBAT_STEP) {
        return {ActionRefusal::Kind::FollowInstruction, "Notification_FollowInstruction"};
    }
    if (PhaseBannerShown) {
        return {ActionRefusal::Kind::BannerShown};
    }
    return CheckTurnFree();
}

ActionRefusal ViraDuravoGameManager::CheckPass() const
{
    return CheckTurnFree();
}

void ViraDuravoGameManager::ExecuteCombat()
{
    if (Refused(CheckEndTurn())) {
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
    // With no active unit given, commanding marks on playable tiles are cleared without sparing
    // one.
    ClearOrphanedCommandingTiles(nullptr);
    ToggleEndTurnButton(false);
    HighlightEndTurnButton(false);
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
    // The flag drops only after the wait. Lowering it sooner would reopen the turn for actions
    // during the delay.
    _endOfTurnCheckPending = false;
    ChangeTurn();
}

void ViraDuravoGameManager::Pass()
{
    if (!CanAcceptCurrentPlayerPointerUI() || Refused(CheckPass())) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_RequestPass", engine::net::RpcTarget::MasterClient);
        return;
    }
    ApplyPass();
}

} // namespace Vesk::Gameplay
