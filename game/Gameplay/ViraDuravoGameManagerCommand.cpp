// The battle manager's bookkeeping around the commanded unit: making the selected unit
// the commanded one, the rotate interface and ring beside it, commanding marks left on
// tiles, the gamepad camera, and the clean-up a bot turn starts and ends with.

#include "engine/core/GameObject.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/CommandRingManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

// Either pointer may be null: the code that uses them tests both and skips the missing part.
void ViraDuravoGameManager::WireCommandUI(engine::GameObject* rotateUI, CommandRingManager* ring)
{
    _rotateUI.Reset(rotateUI);
    _commandRingManager.Reset(ring);
}

// Promotes the selected unit to the commanded one, and the selection itself stays. Marks of
// earlier commands are cleared first, sparing this unit's own tile.
void ViraDuravoGameManager::TileUnitCommand()
{
    CurrentCommandUnit.Reset(CurrentSelectUnit.Get());
    // Taken from the reference, so an empty selection does not leave the manager in command mode.
    _isCommanding = CurrentCommandUnit.IsAlive();
    TileUnit* unit = CurrentCommandUnit.Get();
    ClearOrphanedCommandingTiles(unit);
    if (!_suppressCommandUI && unit != nullptr) {
        ToggleRotateUI(&unit->GetGameObject(), true, unit->DeployCost());
    }
    ToggleEndTurnButton(false);
    FocusCameraOnCommandUnitForGamepad();
}

// Shows or hides the rotate interface and the ring together. A request to show can still end
// hidden, because suppression and the online turn rule have the last word.
void ViraDuravoGameManager::ToggleRotateUI(const engine::GameObject* unitPos, bool value, int cost)
{
    bool show = false;
    if (_suppressCommandUI) {
        ForceHideCommandUI();
    } else if (value && unitPos != nullptr) {
        if (engine::GameObject* rotateUI = _rotateUI.Get()) {
            rotateUI->SetPosition(unitPos->Position() + engine::Vector2{0.0f, RING_HEIGHT});
        }
        show = true;
    }
    // The cost is passed on even when the ring is about to be hidden.
    if (CommandRingManager* ring = _commandRingManager.Get()) {
        ring->SetDeployCost(cost);
    }
    // Online only the player whose turn it is commands.
    show = show && (!TestVersusMode || !InOnlineRoom() || IsMyTurn());
    if (engine::GameObject* rotateUI = _rotateUI.Get()) {
        rotateUI->SetActive(show);
    }
    if (CommandRingManager* ring = _commandRingManager.Get()) {
        ring->GetGameObject().SetActive(show);
    }
    if (!show) {
        StartSequence(DelayDisableCommandUI());
    }
}

void ViraDuravoGameManager::ClearOrphanedCommandingTiles(const TileUnit* activeUnit)
{
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return;
    }
    // The unit's tile is spared only while the unit is in the Commanding state. In any other state
    // its mark counts as left over.
    const TerrainTile* activeTile =
        activeUnit != nullptr && activeUnit->CurrentState() == UnitState::Commanding
            ? activeUnit->CurrentTerrain()
            : nullptr;
    for (TerrainTile* tile : board->PlayableTile()) {
        if (!tile->Commanding || tile == activeTile) {
            continue;
        }
        const TileUnit* occupant = tile->Unit();
        // The first argument is true when the tile still names a unit that stands somewhere else,
        // or nowhere.
        tile->ClearCommandingState(occupant != nullptr && occupant->CurrentTerrain() != tile, false);
    }
}

// Drops the marks that were deliberately kept through a command. It walks the whole board and not
// just the playable tiles, since a marked tile may no longer be playable.
void ViraDuravoGameManager::ReleasePreservedCommandingMarkers()
{
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return;
    }
    for (const auto& ref : board->Terrains()) {
        TerrainTile* tile = ref.Get();
        if (tile == nullptr || !tile->PreserveCommandingMarker) {
            continue;
        }
        tile->PreserveCommandingMarker = false;
        const TileUnit* occupant = tile->Unit();
        // The tile keeps its faction only if its unit really stands there and belongs to that
        // faction. A tile marked blue with no unit on it goes back to None and loses both
        // indicators.
        const bool held = occupant != nullptr && occupant->CurrentTerrain() == tile &&
                          occupant->UnitFaction() == tile->CurrentFaction;
        if (!held) {
            tile->CurrentFaction = UnitType::None;
            tile->SetIndicatorState(TerrainTile::DominatedIndicator, false, 0.0f);
            tile->SetIndicatorState("IsAffect", false, 0.0f);
        }
    }
}

void ViraDuravoGameManager::FocusCameraOnCommandUnitForGamepad()
{
    const TileUnit* unit = CurrentCommandUnit.Get();
    const auto* input = Common::VeskInputManager::Instance();
    // The focus callback may be unset, so it is tested like the pointers. With another input
    // device the camera stays where it is.
    if (unit == nullptr || input == nullptr || !input->IsCurrentDeviceGamepad() ||
        !BattleCamera.FocusOnWorldPosition) {
        return;
    }
    BattleCamera.FocusOnWorldPosition(unit->GetGameObject().Position(), false);
}

void ViraDuravoGameManager::ResetCameraAfterGamepadCommandExit()
{
    const auto* input = Common::VeskInputManager::Instance();
    if (input != nullptr && input->IsCurrentDeviceGamepad()) {
        ResetCameraForTurnStart();
    }
}

void ViraDuravoGameManager::ResetCameraForTurnStart()
{
    if (BattleCamera.ResetToTurnStartView) {
        BattleCamera.ResetToTurnStartView();
    }
}

// True for the commanded or the selected unit, and false for null.
bool ViraDuravoGameManager::MatchesActiveCommandSelection(const TileUnit* unit) const
{
    return unit != nullptr && (CurrentCommandUnit.Get() == unit || CurrentSelectUnit.Get() == unit);
}

// Looser than the check above: while nothing is commanded, any unit matches, even null.
bool ViraDuravoGameManager::MatchesActiveCommandUnit(const TileUnit* unit) const
{
    return !CurrentCommandUnit || CurrentCommandUnit.Get() == unit;
}

// Leaves command mode completely. Unlike EndCommand it also drops the selection, unblocks input,
// resets the gamepad camera and gives the end-turn button back. Preserved markers are released
// last, after the ordinary marks are gone.
void ViraDuravoGameManager::CloseCommand()
{
    ClearOrphanedCommandingTiles(nullptr);
    _isCommanding = false;
    CurrentSelectUnit.Reset();
    CurrentCommandUnit.Reset();
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->ReleaseCommandInputBlock(true);
    }
    ResetCameraAfterGamepadCommandExit();
    ToggleEndTurnButton(true);
    ReleasePreservedCommandingMarkers();
}

void ViraDuravoGameManager::NormalizeBotTurnInteractionState(UnitType botFaction)
{
    // The indicators must be cleared while the reference still exists, because EndCommand below
    // drops it.
    if (TileUnit* commanded = CurrentCommandUnit.Get()) {
        commanded->ClearBoolIndicator();
        commanded->ClearTileIndicator();
    }
    // Only the bot's own card still in hand may stay picked up.
    const TileUnit* selected = CurrentSelectUnit.Get();
    // A unit of another faction, one already standing on a tile or a dead one is deselected.
    if (selected != nullptr && (selected->UnitFaction() != botFaction ||
                                selected->CurrentTerrain() != nullptr || selected->IsDeath())) {
        CurrentSelectUnit.Reset();
    }
    EndCommand();
    IsDraggingItem = false;
    HideRotateUI();
    ClearOrphanedCommandingTiles(nullptr);
}

} // namespace Vesk::Gameplay
