// How a unit card looks: faction colour and flip, rarity frame, side indicators and pop-ups.

#include "engine/core/GameObject.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

// Sets a unit's colours, frame and indicators and returns them to their resting state.
// ClearBoolIndicator is the central reset: ClearTileIndicator runs it for the units on the
// battlefield, ResetAnimator runs it before firing its trigger, and it finishes with
// HidePreCalculateParameter, which brings the normal numbers back. The methods that take a side
// index ignore one outside _sideIndicators. Red and Green units get a flip of -1, the other
// factions 1.
void TileUnit::SetUnitFactionColor()
{
    _factionColor = FactionColors::Of(_unitFaction);
    _unitFlipFaction = _unitFaction == UnitType::Red || _unitFaction == UnitType::Green ? -1.0f : 1.0f;
}

void TileUnit::SetupRarity(bool isBlessed)
{
    if (!IsBuilding) {
        _shownRarityFrame = isBlessed ? 1 : 0;
    }
}

void TileUnit::IndicatorTrigger(int sideIndex, const std::string& triggerName)
{
    if (sideIndex >= 0 && sideIndex < static_cast<int>(_sideIndicators.size())) {
        _sideIndicators[static_cast<std::size_t>(sideIndex)].Animator.SetTrigger(triggerName);
    }
}

void TileUnit::IndicatorBool(int sideIndex, bool state)
{
    if (sideIndex >= 0 && sideIndex < static_cast<int>(_sideIndicators.size())) {
        _sideIndicators[static_cast<std::size_t>(sideIndex)].Animator.SetBool(Activate, state);
    }
}

void TileUnit::ResetAnimator()
{
    ClearBoolIndicator();
    _animator.SetTrigger("_Reset");
}

void TileUnit::SetTutorialIndicator(bool value)
{
    _tutorialIndicator = value;
}

void TileUnit::NotifyAbilityActivated()
{
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->NotifyAbility(
            _unitFaction,
            Core::GameData::GetSkinPortraitPath(_data.ID, Core::GameData::GetSelectedSkinIndex(_data.ID)),
            _data.Description, false);
    }
}

void TileUnit::SetRotationRoot(engine::GameObject* root)
{
    _rootRotation.Reset(root);
}

// Does more than switch off flags: it also zeroes the temporary terms that the combat preview adds
// to, so a new preview must start here or its sums would build on old ones.
void TileUnit::ClearBoolIndicator()
{
    for (auto& indicator : _sideIndicators) {
        indicator.Animator.SetBool(Activate, false);
    }
    if (const TerrainTile* tile = _currentTerrain.Get()) {
        for (TerrainTile* neighbour : tile->ConnectedTerrains()) {
            neighbour->SetIndicatorState(IS_CAST, false, 0.0f);
        }
    }
    for (const auto& flag : {IS_DRAG, ATTACKING, BLOCKING, CASTING, DYING}) {
        _animator.SetBool(flag, false);
    }
    TeamUpCount = TempChangOnATK = TempChangOnHP = _tempPower = 0;
    _currentFieldAbiBonusHp = _currentFieldAbiBonusPower = 0;
    // The board checks follow the zeroing, so anything they set on this unit survives the reset.
    if (auto* board = _terrainManager.Get()) {
        board->CheckTagTeam();
        board->CheckSolitary();
    }
    HandleHandChange();
    UpdateUnitParameter(false);
    HidePreCalculateParameter();
}

// The hovered tile is unlit in any case, but the board is reset only if this unit stands on a
// tile.
void TileUnit::ClearTileIndicator()
{
    ClearDragHoveredTile();
    auto* board = _terrainManager.Get();
    if (_currentTerrain.Get() == nullptr || board == nullptr) {
        return;
    }
    board->ClearTargetIndicator();
    for (TileUnit* unit : board->GetAllUnitInBattleField()) {
        unit->ClearBoolIndicator();
    }
}

// Returns early when the normal numbers are already showing, which is why ClearBoolIndicator
// refreshes the parameters itself before calling this.
void TileUnit::HidePreCalculateParameter()
{
    if (!_hpPreCalculated.Visible && !_powerPreCalculated.Visible && _hp.Visible && _power.Visible) {
        return;
    }
    _hpPreCalculated.Visible = false;
    _powerPreCalculated.Visible = false;
    _hp.Visible = true;
    _power.Visible = true;
    UpdateUnitParameter(false);
}

} // namespace Vesk::Gameplay
