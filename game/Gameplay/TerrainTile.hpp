#pragma once

// One hex tile of the battle board: its id, its location definition, its occupant,
// the faction that dominates it, its three neighbour lists (six adjacent tiles and
// six range tiles by direction, none at the board's edge, and the far-sight tiles)
// and its indicator state. Every walk over a list skips missing entries.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/Animation/AnimatorParameters.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/Enums/TerrainData.hpp"
#include "game/Gameplay/TilePointerState.hpp"
#include "game/Gameplay/TouchHold.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Gameplay {

class TerrainManager;
class TileUnit;
class ViraDuravoGameManager;

class TerrainTile : public engine::Component
{
public:
    static constexpr const char* DominatedIndicator = "IsDominated";
    // The indicator bools interned, for code that reads or sets them every frame.
    static inline const engine::anim::ParameterId IS_DOMINATED{DominatedIndicator};
    static inline const engine::anim::ParameterId IS_SELECT{"IsSelect"};

    int TileID = 0;
    bool Summoning = false;
    int CurrentTerrainPoint = 0;
    UnitType CurrentFaction = UnitType::None;
    bool Commanding = false;
    bool PreserveCommandingMarker = false;
    // The bot's score as the tile's debug label shows it, and whether it shows.
    std::string DebugTerrainPoint;
    bool DebugTerrainPointVisible = true;

    // Links the tile to its board and battle manager and gives it the plain definition.
    void Wire(TerrainManager& board, ViraDuravoGameManager& manager, const TerrainData& plain);
    // Sets the three neighbour lists (the board layout's wiring).
    void SetNeighbours(std::vector<TerrainTile*> connected, std::vector<TerrainTile*> range,
                       std::vector<TerrainTile*> farSight);

    // --- indicators
    void SetIndicatorState(engine::anim::ParameterId condition, bool state, float timeOut);
    void SetIndicatorState(std::string_view condition, bool state, float timeOut)
    {
        SetIndicatorState(engine::anim::ParameterId(condition), state, timeOut);
    }
    void ClearTargetIndicator() { _indicatorAnimator.SetBool("IsTarget", false); }
    void ClearVacantUnitIndicator(bool clearFaction);
    void SetIndicatorFaction(int faction);
    const Animation::AnimatorParameters& Indicator() const { return _indicatorAnimator; }
    int IndicatorFaction() const { return _indicatorFaction; }
    bool VacantUnitIndicatorClean() const { return _vacantUnitIndicatorClean; }

    // --- occupant
    TileUnit* Unit() const { return _unit.Get(); }
    // Stores the occupant; none clears the vacant tile's indicator.
    void SetUnit(TileUnit* unit);

    // --- placing units
    // Puts the battle manager's selected unit on the tile, waiting to be commanded.
    void CommandingUnit(bool isSetState);
    void ClearCommandingState(bool clearOccupant, bool clearFaction);
    // Lifts the deployed unit of this tile back into command on the same tile, remembering
    // the tile and facing to fall back to (TerrainTileReCommand.cpp).
    void ApplyReCommandInternal(TileUnit& unit);
    // Finishes a deployment onto the tile: domination, playable tiles, location effects.
    void Deploy(bool reDeploy);
    // Makes the tile a location of the definition.
    void UpdateTerrainImage(const TerrainData& data);
    // Turns the tile back into plain ground.
    void ClearTerrainLocation();

    // --- neighbours and queries
    const TerrainData& Data() const;
    bool IsLocation() const { return Data().Type != TerrainType::None; }
    // Exists, holds no unit and is not a location.
    bool IsFreePlain() const { return _unit.Get() == nullptr && !IsLocation(); }
    // The adjacent tile in a direction 0 to 5, or null.
    TerrainTile* Neighbour(int direction) const;
    std::vector<TerrainTile*> ConnectedTerrains() const { return Live(_connectedTerrains); }
    std::vector<TerrainTile*> ConnectedRangeTerrains() const { return Live(_connectedRangeTerrains); }
    std::vector<TerrainTile*> FarSightTerrains() const { return Live(_farSightTerrains); }
    std::vector<TileUnit*> GetAllAdjacentUnit() const;
    std::vector<TileUnit*> GetAllyAdjacentUnit(UnitType faction) const;
    std::vector<TileUnit*> GetEnemyAdjacentUnit(UnitType faction) const;
    // True when an adjacent tile is a location of the type.
    bool GetLocationEffect(TerrainType type) const;
    bool TryUseOwnLocationEffectThisTurn(TerrainType type) const;
    bool TryUseConnectedLocationEffectThisTurn(TerrainType type) const;
    // The first free, playable range tile in direction order, or null.
    TerrainTile* ReturnAvailableRangeConnectedTerrain() const;

    // ===== Knockback (TerrainTileKnockback.cpp)
    static constexpr float KNOCKBACK_MOVE_SECONDS = 0.15f;
    // The range tile two steps out in a direction 0 to 5, or null.
    TerrainTile* RangeNeighbour(int direction) const;
    // Pushes the occupant one tile in a direction (-1: against the border) and calls back.
    void KnockBack(int direction, int knockBackDamage, std::function<void()> onEnd);
    static void ApplyKnockbackDamage(TileUnit* target, int baseDmg, UnitType attackerFaction,
                                     bool deferUpdate);

    // ===== Turn work (TerrainTileTurn.cpp)
    static constexpr int HQ_PUSH_DAMAGE = 1;
    static constexpr int HQ_DEFEND_THREAT_LEVEL = 2;
    static constexpr int HQ_LIFE_THREAT_LEVEL = 5;
    static constexpr int DEVOUR_DAMAGE = 999;
    void HandleStartOfTurn();
    void HandleEndStartOfTurn();
    void HandleDay();
    void HandleNight();
    // One start-of-turn step of this tile has finished.
    void OnHandleStartOfTurnEnd();
    // No living occupant, or no unit next to it is being knocked back.
    bool AreAdjacentTilesReadyForStartTurnSummon() const;
    void ApplyTimedAllyEffect();
    void ExecuteGluttonyDevour();
    bool PendingDelayedGluttonyDevour() const { return _pendingDelayedGluttonyDevour; }

    // ===== Pointer handling and re-command (TerrainTilePointer.cpp)
    // Tile colliders carry this tag and sit on this layer; drops and drag hovers look only there.
    static constexpr const char* TERRAIN_TAG = "Terrain";
    static constexpr int TERRAIN_LAYER = 8;
    static constexpr int LOCATION_HOVER_SFX = 5;
    // The pointer's point in the world, through the main camera when there is one.
    static engine::Vector2 PointerWorldPoint();
    // The tile whose "Terrain" collider lies under the pointer, or null.
    static TerrainTile* TileUnderPointer();
    // An interface ray cast at the pointer hits something.
    static bool IsPointerOverUIObject();
    // Takes the deployed occupant back into command: online through the master, else here.
    void HandleReCommand();
    void RequestReCommand();
    // Re-commands the occupant when the local player may command it now.
    void ApplyReCommand();
    bool IsPointerOver() const { return _isPointerOver; }
    bool InfoShownOnHold() const { return _touchHold.InfoShown(); }

    // --- presentation
    const std::string& ImageBase() const { return _imageBase; }
    const std::string& ImagePopup() const { return _imagePopup; }
    bool LocationBorderShown() const { return _locationBorder; }
    engine::Vector2 DeployPoint() const;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<TerrainTile*> Live(const std::vector<engine::Ref<TerrainTile>>& list);

    const TerrainData* _data = nullptr;
    const TerrainData* _plainData = nullptr;
    std::vector<engine::Ref<TerrainTile>> _connectedTerrains;
    std::vector<engine::Ref<TerrainTile>> _connectedRangeTerrains;
    std::vector<engine::Ref<TerrainTile>> _farSightTerrains;
    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
    engine::Ref<TerrainManager> _terrainManager;
    engine::Ref<TileUnit> _unit;
    bool _vacantUnitIndicatorClean = true;
    Animation::AnimatorParameters _indicatorAnimator;
    int _indicatorFaction = 0;
    float _currentCountDown = 0.0f;
    // The indicator that switches off when the countdown runs out; invalid when none.
    engine::anim::ParameterId _tempCondition;
    std::string _imageBase;
    std::string _imagePopup;
    bool _locationBorder = false;

    // ===== Turn work
    void JoinManagerEvents();
    void StartStep() { ++_currentHandleStartOfTurnCount; }
    void ReportWhenStepsDone();
    void PushAdjacentEnemies(TileUnit& building);
    void StrengthenRedHeadquarters(TileUnit& building);
    void ApplyStartOfTurnAbility(TileUnit& unit);
    engine::Sequence ResolveStartTurnAdjacentSummon(std::function<void()> onEnd);
    engine::Sequence ExecuteGluttonyDevourAfterSummon();
    std::vector<engine::Subscription> _managerSubscriptions;
    int _currentHandleStartOfTurnCount = 0;
    int _maxHandleStartOfTurnCount = 0;
    bool _startingSteps = false;
    bool _startOfTurnReported = true;
    bool _pendingDelayedGluttonyDevour = false;

    // ===== Pointer handling
    void HandleMouseAndTouch();
    // True when a hit under the pointer this frame belongs to this tile.
    bool IsUnderPointer(TilePointerState& state) const;
    void HandlePointerEnter();
    void HandlePointerDown();
    void HandlePointerUp();
    void HandlePointerExit();
    // The exit of a tile the pointer has left, the hover-panel part included.
    void LeavePointer();
    void SetAdjacentCast(bool on);
    // The tutorial's step wants another unit pressed; shows the notice.
    bool TutorialRefusesPointerUp(const TileUnit& unit) const;
    bool _isPointerOver = false;
    bool _pointerDownHandled = false;
    TouchHold _touchHold;

    // ===== The info panel from the tile (TerrainTilePointer.cpp)
    // The occupant, then the location when the tile is one.
    void ShowInfoPanel();
    void CloseInfoPanel();

    // ===== Knockback
    engine::Sequence KnockBackSequence(int direction, int knockBackDamage, std::function<void()> onEnd);
    engine::Sequence HitBorder(int knockBackDamage);
};

} // namespace Vesk::Gameplay
