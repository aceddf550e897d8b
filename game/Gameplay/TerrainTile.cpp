/*
 * Holds one board tile's state (occupant, terrain definition, dominating faction, indicator bools)
 * and takes a unit from selection to deployment on it. Wire and SetNeighbours link the tile up;
 * CommandingUnit then places the selected unit, and Deploy claims the tile for its faction,
 * applies the terrain bonus and passes the tile on to combat. Update runs the pointer handling
 * first and then the countdown that SetIndicatorState arms. Units, neighbours and managers are
 * held as Refs that can become empty, so the pointer is fetched and tested before use.
 */
#include "game/Gameplay/TerrainTile.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Built on the first call and kept until the program ends, so Data() can return a valid reference
// even before Wire has set a definition.
const TerrainData& NoLocation()
{
    static const TerrainData plain;
    return plain;
}

// Null pointers stay in the list as empty Refs, because the index is the direction: from {A, null,
// C}, Neighbour(2) must still find C.
std::vector<engine::Ref<TerrainTile>> ToRefs(const std::vector<TerrainTile*>& tiles)
{
    return {tiles.begin(), tiles.end()};
}

} // namespace

void TerrainTile::Wire(TerrainManager& board, ViraDuravoGameManager& manager, const TerrainData& plain)
{
    _terrainManager.Reset(&board);
    _viraDuravoGameManager.Reset(&manager);
    // Definitions are kept as plain pointers, here and in UpdateTerrainImage, so the caller's
    // TerrainData must outlive its use by the tile.
    _plainData = &plain;
    _data = &plain;
    // Runs after the references above are set, so OnEnable sees the wired tile.
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void TerrainTile::SetNeighbours(std::vector<TerrainTile*> connected, std::vector<TerrainTile*> range,
                                std::vector<TerrainTile*> farSight)
{
    _connectedTerrains = ToRefs(connected);
    _connectedRangeTerrains = ToRefs(range);
    _farSightTerrains = ToRefs(farSight);
}

// Dropping the empty entries shifts the rest: {A, null, C} becomes {A, C}. An index into the
// result is therefore no direction; use Neighbour for that.
std::vector<TerrainTile*> TerrainTile::Live(const std::vector<engine::Ref<TerrainTile>>& list)
{
    std::vector<TerrainTile*> result;
    for (const auto& ref : list) {
        if (TerrainTile* tile = ref.Get()) {
            result.push_back(tile);
        }
    }
    return result;
}

const TerrainData& TerrainTile::Data() const
{
    return _data != nullptr ? *_data : NoLocation();
}

TerrainTile* TerrainTile::Neighbour(int direction) const
{
    // Tested while still signed, since -1 cast to size_t would become a huge index. Before
    // SetNeighbours the list is empty and each direction gives null.
    if (direction < 0 || direction >= static_cast<int>(_connectedTerrains.size())) {
        return nullptr;
    }
    return _connectedTerrains[static_cast<std::size_t>(direction)].Get();
}

void TerrainTile::SetIndicatorState(engine::anim::ParameterId condition, bool state, float timeOut)
{
    // Domination shows only on an occupied tile. Asked for on a vacant one, the bool is written as
    // false and the tile counts as clean, so callers must set the occupant first.
    if (condition == IS_DOMINATED && state) {
        _indicatorAnimator.SetBool(condition, _unit.Get() != nullptr);
        _vacantUnitIndicatorClean = _unit.Get() == nullptr;
    } else {
        _indicatorAnimator.SetBool(condition, state);
    }
    // There is one countdown slot: a later timed call replaces both condition and time, while a
    // call with a timeout of 0 leaves a running countdown alone.
    if (timeOut > 0.0f) {
        _tempCondition = condition;
        _currentCountDown = timeOut;
    }
}

void TerrainTile::ClearVacantUnitIndicator(bool clearFaction)
{
    // A vacant tile gets here every frame from HandleMouseAndTouch, and the flag spares it the
    // repeated animator write. Clearing the faction ignores the flag, which says nothing about
    // CurrentFaction.
    if (_vacantUnitIndicatorClean && !clearFaction) {
        return;
    }
    _indicatorAnimator.SetBool(IS_DOMINATED, false);
    _vacantUnitIndicatorClean = true;
    if (clearFaction) {
        CurrentFaction = UnitType::None;
        SetIndicatorFaction(0);
    }
}

void TerrainTile::SetIndicatorFaction(int faction)
{
    _indicatorFaction = faction;
}

void TerrainTile::SetUnit(TileUnit* unit)
{
    _unit.Reset(unit);
    // Removing the occupant switches off the domination indicator but keeps CurrentFaction. A
    // caller that wants the faction gone as well must call ClearVacantUnitIndicator(true).
    if (unit == nullptr) {
        ClearVacantUnitIndicator(false);
    } else {
        _vacantUnitIndicatorClean = false;
    }
}

void TerrainTile::CommandingUnit(bool isSetState)
{
    Commanding = true;
    auto* manager = _viraDuravoGameManager.Get();
    TileUnit* unit = manager == nullptr ? nullptr : manager->CurrentSelectUnit.Get();
    if (unit == nullptr) {
        return;
    }
    SetUnit(unit);
    if (isSetState) {
        unit->SetCurrentState(UnitState::Commanding);
        manager->CloseInventoryForCommand();
    }
    // Only the position changes here; the unit becomes a child of the tile later, in Deploy.
    unit->GetGameObject().SetPosition(GetGameObject().Position());
    unit->SetCurrentTerrain(this);
}

void TerrainTile::ClearCommandingState(bool clearOccupant, bool clearFaction)
{
    Commanding = false;
    _indicatorAnimator.SetBool(IS_SELECT, false);
    if (clearOccupant) {
        SetUnit(nullptr);
    }
    // PreserveCommandingMarker holds back only the faction clearing; the occupant is still removed
    // when asked for.
    if (clearFaction && !PreserveCommandingMarker) {
        ClearVacantUnitIndicator(true);
    }
}

void TerrainTile::Deploy(bool reDeploy)
{
    // Both flags are false so that the occupant survives for the lookup on the next line.
    ClearCommandingState(false, false);
    TileUnit* unit = _unit.Get();
    if (unit == nullptr) {
        return;
    }
    unit->GetGameObject().SetParent(&GetGameObject(), false);
    unit->GetGameObject().SetLocalPosition({});
    // Drops a running countdown, which Update would otherwise end by switching off its indicator,
    // even one set again below.
    _tempCondition = {};
    _currentCountDown = 0.0f;
    CurrentFaction = unit->UnitFaction();
    if (auto* board = _terrainManager.Get()) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(CurrentFaction), true);
    }
    SetIndicatorFaction(static_cast<int>(CurrentFaction));
    SetIndicatorState(IS_DOMINATED, true, 0.0f);
    // A redeployed unit only has its bonus worked out again: no combat follows, no delayed summon
    // starts and DeathDuringDeployPending stays untouched.
    if (reDeploy) {
        unit->ClearTileIndicator();
        unit->CalculateTerrainBonus(true);
        return;
    }
    auto* manager = _viraDuravoGameManager.Get();
    engine::Ref<TileUnit> deployed(unit);
    {
        if (manager != nullptr) {
            manager->DeathDuringDeployPending = true;
        }
        // The destructor lowers the flag at the end of this block, even if the bonus calculation
        // throws, so it is down again before the summon or combat below starts.
        struct ClearPending
        {
            ViraDuravoGameManager* Manager;
            ~ClearPending()
            {
                if (Manager != nullptr) {
                    Manager->DeathDuringDeployPending = false;
                }
            }
        } clearPending{manager};
        unit->CalculateTerrainBonus(false);
    }
    // A unit killed by the locations it arrived next to gets no combat resolution.
    auto* board = _terrainManager.Get();
    // The Ref is tested before IsDeath because the unit may have been destroyed by the bonus
    // calculation.
    if (!deployed || deployed.Get()->IsDeath() || board == nullptr) {
        if (manager != nullptr) {
            manager->StartDelaySummon(1, nullptr);
        }
        return;
    }
    board->SetCombatTerrain(*this);
}

void TerrainTile::UpdateTerrainImage(const TerrainData& data)
{
    _data = &data;
    _imageBase = "Gameplay/Terrain/" + data.ImageBasePath;
    _imagePopup = "Gameplay/Terrain/" + data.ImagePopupPath;
    _locationBorder = true;
}

void TerrainTile::ClearTerrainLocation()
{
    // The rules see plain ground at once, while the images and the border stay for one more second
    // of scaled time.
    _data = _plainData;
    // Tied to this tile; the board and the battle are read when the call runs, as either may be gone.
    engine::Engine::Current().Tweens().DelayedCall(
        *this, 1.0f,
        [this] {
            auto* board = _terrainManager.Get();
            auto* manager = _viraDuravoGameManager.Get();
            if (board != nullptr && manager != nullptr) {
                if (const TerrainData* route = board->DefinitionOf(TerrainType::EscapeRoute)) {
                    manager->NotifyAbility(UnitType::None, "Gameplay/Terrain/" + route->ImagePortraitPath,
                                           route->Desc, false);
                }
            }
            _imageBase.clear();
            _imagePopup.clear();
            _locationBorder = false;
        },
        engine::Clock::Scaled);
}

std::vector<TileUnit*> TerrainTile::GetAllAdjacentUnit() const
{
    std::vector<TileUnit*> units;
    for (TerrainTile* tile : ConnectedTerrains()) {
        if (TileUnit* unit = tile->Unit()) {
            units.push_back(unit);
        }
    }
    return units;
}

std::vector<TileUnit*> TerrainTile::GetAllyAdjacentUnit(UnitType faction) const
{
    auto units = GetAllAdjacentUnit();
    std::erase_if(units, [&](TileUnit* unit) { return unit->UnitFaction() != faction; });
    return units;
}

std::vector<TileUnit*> TerrainTile::GetEnemyAdjacentUnit(UnitType faction) const
{
    auto units = GetAllAdjacentUnit();
    // Each other faction counts as an enemy, but buildings are left out; GetAllyAdjacentUnit keeps
    // them.
    std::erase_if(units, [&](TileUnit* unit) { return unit->UnitFaction() == faction || unit->IsBuilding; });
    return units;
}

bool TerrainTile::GetLocationEffect(TerrainType type) const
{
    const auto tiles = ConnectedTerrains();
    return std::any_of(tiles.begin(), tiles.end(),
                       [&](TerrainTile* tile) { return tile->Data().Type == type; });
}

bool TerrainTile::TryUseOwnLocationEffectThisTurn(TerrainType type) const
{
    auto* board = _terrainManager.Get();
    // The type is compared first, so the board's once-per-turn check is reached only by a tile
    // that has the effect.
    return Data().Type == type && board != nullptr && board->TryUseLocationEffectTypeThisTurn(type);
}

bool TerrainTile::TryUseConnectedLocationEffectThisTurn(TerrainType type) const
{
    auto* board = _terrainManager.Get();
    return GetLocationEffect(type) && board != nullptr && board->TryUseLocationEffectTypeThisTurn(type);
}

TerrainTile* TerrainTile::ReturnAvailableRangeConnectedTerrain() const
{
    const auto* board = _terrainManager.Get();
    for (TerrainTile* tile : ConnectedRangeTerrains()) {
        // Without a board nothing counts as playable, so each candidate is skipped and the result
        // is null.
        if (!tile->IsFreePlain() || !tile->GetGameObject().ActiveInHierarchy() || board == nullptr) {
            continue;
        }
        const auto& playable = board->PlayableTerrains();
        if (std::any_of(playable.begin(), playable.end(),
                        [&](const auto& ref) { return ref.Get() == tile; })) {
            return tile;
        }
    }
    return nullptr;
}

engine::Vector2 TerrainTile::DeployPoint() const
{
    return GetGameObject().Position();
}

void TerrainTile::Update()
{
    HandleMouseAndTouch();
    if (engine::Engine::Current().IsMobile() && _touchHold.Step(engine::Time::DeltaTime())) {
        ShowInfoPanel();
    }
    // Renewed every frame, so the indicator goes out by itself once Commanding ends. With frames
    // of 0.02 s the last renewal leaves 0.03, then 0.01, then -0.01, and the third frame after it
    // switches the bool off.
    if (Commanding) {
        SetIndicatorState(IS_SELECT, true, 0.05f);
    }
    if (_currentCountDown > 0.0f) {
        _currentCountDown -= engine::Time::Delta(engine::Clock::Scaled);
        if (auto* manager = _viraDuravoGameManager.Get()) {
            // The turn index counts from 0 and factions from 1, so index 0 shows faction 1.
            SetIndicatorFaction(manager->CurrentPlayerTurnIndex() + 1);
        }
    } else if (_tempCondition.IsValid()) {
        _indicatorAnimator.SetBool(_tempCondition, false);
        _tempCondition = {};
    }
}

} // namespace Vesk::Gameplay
