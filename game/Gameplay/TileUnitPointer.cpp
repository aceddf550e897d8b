// Picking a unit card up with the pointer, dragging it over the board and dropping it:
// onto a playable tile it waits there to be commanded, anywhere else it goes back.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Handles press, drag and release for one unit, sharing CurrentSelectUnit, CurrentCommandUnit and
// IsDraggingItem with the manager. A press that passes isReadyToSelect records its time and screen
// position; the drag handler measures from that position before it moves the unit, and the release
// handler uses both values to tell a click from a drop. A drop goes through OnDroppedOnTerrainTile
// or OnDroppedOutside and then FinishDragInteraction. A unit sent back to the hand stays Dropping
// until a delayed routine picks its next state, and while Dropping it can be neither selected nor
// dragged.
constexpr int TUTORIAL_TURN_UNIT = 6;
constexpr int TUTORIAL_FIRST_UNIT = 0;

bool IsMobile()
{
    return engine::Engine::Current().IsMobile();
}

engine::Vector2 PointerScreenPoint()
{
    const auto* input = Common::VeskInputManager::Instance();
    return input == nullptr ? engine::Vector2{} : input->GetMousePos();
}

bool IsGamepad()
{
    const auto* input = Common::VeskInputManager::Instance();
    return input != nullptr && input->IsCurrentDeviceGamepad();
}

} // namespace

// Scales the threshold with screen height so that a click allows the same share of the screen at
// any resolution: at twice the reference height the result is twice ClickMovementThreshold.
// Without a render service the factor is exactly 1, and a height below 1 counts as 1.
float TileUnit::ClickMovementThresholdPixels()
{
    const auto* render = engine::render::RenderService::Find();
    const float height = render == nullptr ? CLICK_REFERENCE_SCREEN_HEIGHT : render->ScreenSize().y;
    return ClickMovementThreshold * std::max(height, 1.0f) / CLICK_REFERENCE_SCREEN_HEIGHT;
}

bool TileUnit::IsPointerOverUIObject()
{
    return TerrainTile::IsPointerOverUIObject();
}

bool TileUnit::IsPointerOverInterface() const
{
    if (IsMobile()) {
        return IsPointerOverUIObject();
    }
    const auto* events = engine::ui::EventSystem::Current();
    return events != nullptr && events->IsPointerOverUI();
}

// A missing manager counts as locked. Callers that have passed this test may therefore use the
// manager without a null check of their own, as isReadyToDrag and OnMouseUpAction do.
bool TileUnit::IsPointerLocked() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager == nullptr || manager->Combating || manager->IsSummonSequenceActive() || IsBuilding ||
           (manager->PlayWithAI && _unitFaction != UnitType::Blue);
}

// Faction values start one above turn indices: turn index 0 belongs to the faction whose value is
// 1. Without a manager no unit is on turn, which also protects the later manager calls in
// OnDroppedOutside.
bool TileUnit::IsOnTurnSide() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager != nullptr && static_cast<int>(_unitFaction) == manager->CurrentPlayerTurnIndex() + 1;
}

// Points equal to the cost are enough, so a cost of 3 passes with 3 points and fails with 2. A
// missing manager or point counter counts as not affordable.
bool TileUnit::HasPointsToDeploy()
{
    const auto* manager = _viraDuravoGameManager.Get();
    const auto* points =
        manager == nullptr ? nullptr : manager->CurrentPlayerCommandPointAt(manager->CurrentPlayerTurnIndex());
    return points != nullptr && points->Value() >= DeployCost();
}

// Reads the manager without a null check, so the caller must have made one, as isReadyToSelect
// does. Step 1 blocks all units, steps 2 and 3 let one ID through, and step 4 blocks the ID that
// step 2 allowed.
bool TileUnit::PassesTutorialGate() const
{
    switch (_viraDuravoGameManager->TutorialStep()) {
    case 1:
        return false;
    case 2:
        return _data.ID == TUTORIAL_TURN_UNIT;
    case 3:
        return _data.ID == TUTORIAL_FIRST_UNIT;
    case 4:
        return _data.ID != TUTORIAL_TURN_UNIT;
    default:
        return true;
    }
}

bool TileUnit::isReadyToSelect()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return false;
    }
    if (manager->IsTutorialScene && !PassesTutorialGate()) {
        manager->ShowNotification("Notification_FollowInstruction");
        return false;
    }
    if (IsPointerLocked() || manager->Phase != Phase::Playing) {
        return false;
    }
    // The interface test applies to a unit standing on a tile; a card that has no tile can be
    // picked up even with interface under the pointer.
    if (_currentTerrain.Get() != nullptr && IsPointerOverInterface()) {
        return false;
    }
    // While another unit waits for its command no new one can be selected, but the waiting unit
    // itself may be picked up again.
    const TileUnit* commanded = manager->CurrentCommandUnit.Get();
    return IsOnTurnSide() && (commanded == nullptr || commanded == this) && _currentState != UnitState::Dropping;
}

bool TileUnit::isReadyToDrag() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    // The lock test must stay first, because it returns true for a null manager and so keeps the
    // last operand from dereferencing it.
    if (IsPointerLocked() || _currentState == UnitState::Dropping || manager->CurrentSelectUnit.Get() != this) {
        return false;
    }
    // A press that has not moved far enough is still a click.
    if ((PointerScreenPoint() - _mouseDownPosition).Length() < ClickMovementThresholdPixels()) {
        return false;
    }
    return IsOnTurnSide();
}

bool TileUnit::isReselectFromCommand() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager != nullptr && manager->CurrentCommandUnit.Get() == this;
}

void TileUnit::OnMouseDownAction()
{
    if (!isReadyToSelect()) {
        return;
    }
    CancelPendingDropTransition();
    auto* manager = _viraDuravoGameManager.Get();
    // In this mode a press is also refused for a unit that is not ours, and for one we cannot pay
    // for on our own turn. Both returns come before the press is recorded, so the unit is not
    // selected.
    if (manager->TestVersusMode) {
        if (!IsMine()) {
            return;
        }
        if (manager->IsMyTurn() && !HasPointsToDeploy()) {
            manager->ShowNotification("Notification_NoCP");
            return;
        }
    }
    // Unscaled, so that the speed-up does not halve the click window.
    _mouseDownTime = engine::Time::UnscaledTime();
    _mouseDownPosition = PointerScreenPoint();
    if (IsMobile()) {
        _touchHold.Start();
    }
    manager->ToggleEndTurnButton(false);
    Selection(true);
}

void TileUnit::Update()
{
    if (IsMobile() && _touchHold.Step(engine::Time::DeltaTime())) {
        if (auto* manager = _viraDuravoGameManager.Get()) {
            manager->ShowUnitInfo(this);
        }
    }
}

void TileUnit::OnMouseDragAction()
{
    // The readiness test comes first, since it fails on a null manager and the second operand
    // dereferences it.
    if (!isReadyToDrag() || (_viraDuravoGameManager->TestVersusMode && !IsMine())) {
        return;
    }
    BeginDragInteraction();
    auto* manager = _viraDuravoGameManager.Get();
    if (_currentState == UnitState::Commanding) {
        // Lifted off the tile it waited on.
        TeamUpCount = 0;
        // The board part of this call runs only while _currentTerrain is set, so it has to come
        // before anything that takes the unit off its tile.
        ClearTileIndicator();
        ClearDragHoveredTile();
        manager->ReturnFromCommand(false);
        ClearBoolIndicator();
        HidePreCalculateParameter();
        UpdatePlayableVFX();
    }
    if (_currentState != UnitState::Dragging) {
        TeamUpCount = 0;
        _currentState = UnitState::Dragging;
        _animator.SetBool("IsDrag", true);
    }
    // Once the pointer has really moved, the press is no longer a hold, so the timer must not open
    // the info panel in the middle of a drag.
    _touchHold.Stop();
    manager->CloseUnitInfo();
    GetGameObject().SetPosition(TerrainTile::PointerWorldPoint());
    TerrainTile* tile = TerrainTile::TileUnderPointer();
    if (tile != nullptr && tile->IsFreePlain()) {
        SetDragHoveredTile(*tile);
    } else {
        ClearDragHoveredTile();
    }
}

// Runs from the most binding case to the least: locked or foreign unit, unit not selected, drop
// already under way, release over the interface, click, and last a real drop. The paths below the
// first test return through FinishDragInteraction or RecoverFromInterruptedDrag, so the hovered
// tile is unlit and the drag flag reset however the gesture ends.
void TileUnit::OnMouseUpAction()
{
    _touchHold.Stop();
    auto* manager = _viraDuravoGameManager.Get();
    if (!IsMine() || IsPointerLocked()) {
        RecoverFromInterruptedDrag();
        return;
    }
    // One unit is commanded at a time.
    if (TerrainTile* tile = _currentTerrain.Get();
        tile != nullptr && _currentState == UnitState::Deploy && !manager->CurrentCommandUnit) {
        tile->HandleReCommand();
    }
    if (manager->CurrentSelectUnit.Get() != this || !IsOnTurnSide()) {
        RecoverFromInterruptedDrag();
        return;
    }
    if (auto* input = Common::VeskInputManager::Instance(); input != nullptr && !IsMobile()) {
        input->ShowCursorUnlocked();
    }
    // The delayed routine already owns the state change here, so only the drag bookkeeping is
    // closed.
    if (_currentState == UnitState::Dropping) {
        FinishDragInteraction();
        return;
    }
    if (IsPointerOverInterface()) {
        OnDroppedOutside();
        FinishDragInteraction();
        return;
    }
    const bool quick = engine::Time::UnscaledTime() - _mouseDownTime < ClickDurationThreshold;
    const bool still = (PointerScreenPoint() - _mouseDownPosition).Length() < ClickMovementThresholdPixels();
    // A click must be both short and nearly motionless; a quick flick or a long press without
    // movement goes on to the drop test. Gamepad releases skip this branch and are treated as
    // drops.
    if (!IsGamepad() && quick && still) {
        if (!manager->CurrentCommandUnit) {
            manager->ToggleEndTurnButton(true);
        }
        if (IsMobile() && !manager->IsTutorialScene) {
            _infoShownOnQuickTap = true;
        }
        FinishDragInteraction();
        return;
    }
    TerrainTile* tile = TerrainTile::TileUnderPointer();
    const auto* board = _terrainManager.Get();
    if (tile != nullptr && tile->IsFreePlain() && board != nullptr) {
        const auto playable = board->PlayableTile();
        // A free plain tile is not enough: it must also be in the board's current playable list.
        // If the points are short, the notice is shown and control falls through to the outside
        // drop below.
        if (std::find(playable.begin(), playable.end(), tile) != playable.end()) {
            if (HasPointsToDeploy()) {
                OnDroppedOnTerrainTile(*tile);
                FinishDragInteraction();
                return;
            }
            manager->ShowNotification("Notification_NoCP");
        }
    }
    OnDroppedOutside();
    FinishDragInteraction();
}

void TileUnit::OnMouseOverAction()
{
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    // In a tutorial scene none of these filters apply, so the highlight is set for whichever unit
    // the pointer is over.
    if (!manager->IsTutorialScene) {
        if (!IsMobile() && _currentState != UnitState::Dragging) {
            _viraDuravoGameManager->ShowUnitInfo(this);
        }
        if (IsBuilding || _currentState == UnitState::Dragging || _currentState == UnitState::Dropping ||
            manager->CurrentSelectUnit || !IsOnTurnSide() ||
            (manager->PlayWithAI && _unitFaction != UnitType::Blue)) {
            return;
        }
    }
    _animator.SetBool("Select", true);
}

void TileUnit::OnMouseExitAction()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr && manager->IsDraggingItem) {
        ClearBoolIndicator();
    }
    _animator.SetBool("Select", false);
    if (_currentTerrain.Get() == nullptr && manager != nullptr) {
        manager->CloseUnitInfo();
    }
}

void TileUnit::OnDroppedOnTerrainTile(TerrainTile& tile)
{
    ClearDragHoveredTile();
    if (tile.IsLocation()) {
        OnDroppedOutside();
        return;
    }
    auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr && manager->TestVersusMode) {
        CommandingUnit(tile, true);
        return;
    }
    ApplyCommandingUnit(tile, true);
}

// Has two outcomes, chosen by LastDeployedTile. With no such tile the card goes back to the hand
// and the selection is cleared; otherwise it returns to that tile and waits for a command there. A
// unit that is already Commanding stays as it is.
void TileUnit::OnDroppedOutside()
{
    if (_currentState == UnitState::Commanding) {
        FinishDragInteraction();
        return;
    }
    auto* manager = _viraDuravoGameManager.Get();
    if (!IsOnTurnSide()) {
        return;
    }
    _animator.SetBool("IsDrag", false);
    ClearTileIndicator();
    TerrainTile* last = LastDeployedTile.Get();
    if (last == nullptr) {
        manager->ToggleEndTurnButton(true);
        _animator.SetTrigger("Drop");
        _toBeCommand = false;
        // A card without a parent is handed back through the manager; one that still has a parent
        // just snaps to that parent's origin.
        if (GetGameObject().GetParent() == nullptr) {
            manager->ReturnToHand(*this, true, _unitFaction);
        } else {
            GetGameObject().SetLocalPosition({});
        }
        manager->CurrentCommandUnit.Reset();
        manager->CurrentSelectUnit.Reset();
        // After the hand took it back, so that it stays Dropping for the whole delay.
        StartDelayDroppingTransition();
        return;
    }
    // Taken up from the board: it waits on its last tile again.
    _animator.SetTrigger("Command");
    GetGameObject().SetPosition(last->GetGameObject().Position());
    _currentTerrain.Reset(last);
    manager->CurrentSelectUnit.Reset(this);
    last->CommandingUnit(true);
    manager->TileUnitCommand();
    _toBeCommand = true;
}

// Puts the unit back only if it was really being dragged, but closes the drag bookkeeping in
// either case, so it may be called when no drag took place.
void TileUnit::RecoverFromInterruptedDrag()
{
    if (_currentState == UnitState::Dragging) {
        OnDroppedOutside();
    }
    FinishDragInteraction();
}

void TileUnit::BeginDragInteraction()
{
    CancelPendingDropTransition();
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->IsDraggingItem = true;
    }
}

void TileUnit::FinishDragInteraction()
{
    ClearDragHoveredTile();
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->ResetDraggingFlag();
    }
}

// Keeps at most one tile lit. Staying on the same tile returns early, so repeated drag events do
// not restart its indicator.
void TileUnit::SetDragHoveredTile(TerrainTile& tile)
{
    TerrainTile* previous = _lastDragHoveredTile.Get();
    if (previous == &tile) {
        return;
    }
    if (previous != nullptr) {
        previous->SetIndicatorState(TerrainTile::IS_SELECT, false, 0.0f);
    }
    _lastDragHoveredTile.Reset(&tile);
    tile.SetIndicatorState(TerrainTile::IS_SELECT, true, 0.05f);
}

void TileUnit::ClearDragHoveredTile()
{
    if (TerrainTile* tile = _lastDragHoveredTile.Get()) {
        tile->SetIndicatorState(TerrainTile::IS_SELECT, false, 0.0f);
    }
    _lastDragHoveredTile.Reset();
}

// Stops the earlier routine first, so that an old delay cannot end later and overwrite the state
// set by the new one.
void TileUnit::StartDelayDroppingTransition()
{
    CancelPendingDropTransition();
    _delayDroppingRoutine = StartSequence(DelayDropping());
}

void TileUnit::CancelPendingDropTransition()
{
    StopSequence(_delayDroppingRoutine);
}

engine::Sequence TileUnit::DelayDropping()
{
    _currentState = UnitState::Dropping;
    co_await engine::WaitSeconds(DROP_DELAY_SECONDS, engine::Clock::Scaled);
    // _toBeCommand is read after the wait, so its value at the end of the delay decides between
    // Commanding and None.
    _currentState = _toBeCommand ? UnitState::Commanding : UnitState::None;
    // The routine drops its own handle on finishing, so a later cancel does not refer to a
    // sequence that has ended.
    _delayDroppingRoutine = {};
    if (auto* manager = _viraDuravoGameManager.Get(); manager != nullptr && _toBeCommand) {
        manager->CloseInventoryForCommand();
    }
}

// Clears the manager's references only where they point at this unit, leaving another unit's
// selection intact, while the drag flag is cleared regardless.
void TileUnit::ReleasePointerState()
{
    CancelPendingDropTransition();
    ClearDragHoveredTile();
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    if (manager->CurrentSelectUnit.Unchecked() == this) {
        manager->CurrentSelectUnit.Reset();
    }
    if (manager->CurrentCommandUnit.Unchecked() == this) {
        manager->CurrentCommandUnit.Reset();
    }
    manager->IsDraggingItem = false;
}

} // namespace Vesk::Gameplay
