#pragma once

// The board of one battle: its hex tiles in layout order (a tile's id is its index),
// the location tiles placed at set-up, the tiles where the side last computed may
// deploy, the once-per-turn claims of location effects, the bot's tile scores and
// the board-wide queries units, spells and the bot use.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/EffectData.hpp"
#include "game/Gameplay/Enums/TerrainData.hpp"
#include "game/Gameplay/TilePointerState.hpp"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Vesk::Core {
class Equipment;
} // namespace Vesk::Core

namespace Vesk::Gameplay {

class AttackResolution;
class SynergyManager;
class TerrainTile;
class TileUnit;
class ViraDuravoGameManager;

class TerrainManager : public engine::Component
{
    friend class AttackResolution;

public:
    // Raised when a combat resolution and the summons after it have finished.
    engine::Event<> OnCalculateAttackFinished;
    bool CalculateAttackRunning = false;

    TerrainData DefaultTileData;
    // What the pointer is over this frame, for every tile (TerrainTilePointer.cpp).
    TilePointerState PointerState;
    engine::Ref<TerrainTile> PlayerHQTerrain;
    engine::Ref<TerrainTile> BotHQTerrain;
    bool TestMap = false;
    // Set by the battle set-up from the run: the threat level and a forced location type.
    int StoryThreatLevel = 0;
    TerrainType NextBattleTerrainManipulator = TerrainType::None;

    // Links the battle manager, the tiles in layout order, the candidates and the definitions.
    void Wire(ViraDuravoGameManager& manager, std::vector<TerrainTile*> tiles,
              std::vector<TerrainTile*> candidates2P, std::vector<TerrainTile*> candidates3P,
              std::vector<TerrainData> definitions);

    // Builds the board for a battle: ids, locations, bot scores.
    void SetupTerrainType(int battleType);
    // The tile with the id, or null for an id outside the board.
    TerrainTile* GetTile(int tileId) const;
    const std::vector<engine::Ref<TerrainTile>>& Terrains() const { return _terrains; }
    const std::vector<engine::Ref<TerrainTile>>& PlayableTerrains() const { return _playableTerrains; }
    std::vector<TerrainTile*> PlayableTile() const;
    const std::vector<TerrainData>& AvailableTerrainData() const { return _availableTerrainData; }
    // The definition of a location type, or null when the board has none for it.
    const TerrainData* DefinitionOf(TerrainType type) const;

    // --- once-per-turn location effects
    bool TryUseLocationEffectTypeThisTurn(TerrainType type);
    bool IsLocationEffectTypeUsedThisTurn(TerrainType type) const
    {
        return _turnLocationEffectTypesUsed.contains(type);
    }
    void HandleStartOfTurn() { _turnLocationEffectTypesUsed.clear(); }

    // --- board queries
    std::vector<TileUnit*> GetAllUnitInBattleField() const;
    std::vector<TileUnit*> GetAllAlly(UnitType faction) const;
    std::vector<TileUnit*> CheckFactionHaveUnit(UnitType type) const;
    TileUnit* Get1RandomUnit(UnitType faction) const;
    TileUnit* IsFactionHaveUnitWithAbilityInPlay(UnitType faction, EffectType fxType,
                                                 EffectTargetType fxTarget, EffectResult fxResult) const;
    bool CheckHaveUnitThatLockTime(UnitType faction) const;
    TileUnit* GetRandomDebuffUnitWithoutCharm(UnitType faction) const;
    std::vector<TileUnit*> CheckOpponentHaveUnit(UnitType checkerFaction) const;
    TerrainTile* GetRandomAvailableTile() const;
    static TerrainTile* GetRandomEmptyAdjacentTile(const TerrainTile* centerTile);
    static bool CanSummonOnTile(const TerrainTile* terrain);
    void ClearTargetIndicator();

    // --- playable and dominated tiles (TerrainManagerPlayable.cpp)
    void UpdatePlayableTerrainForFaction(int faction, bool updateColor);
    void UpdateTerrainPointForAI();
    TerrainTile* GetAvailableTerrainWithHighestTerrainPoint() const;
    void UpdateDominatedTerrain();
    bool CheckAvailableTerrain(int faction) const;

    // ===== Traits (TerrainManagerTraits.cpp)
    // Re-evaluates the bot's tile scores, night command points, Solitary and TagTeam.
    void TraitCheck();
    void CheckAdditionalCP();
    void CheckSolitary();
    void CheckTagTeam();
    // Takes back the night points of tiles whose unit no longer earns them for that side.
    void DeductRemovedContributions();
    bool IsNightConditionSatisfied(TileUnit& unit) const;
    // The night points counted per tile id for Blue and for Red.
    const std::map<int, int>& BlueContributionTracker() const { return _blueContributionTracker; }
    const std::map<int, int>& RedContributionTracker() const { return _redContributionTracker; }

    // ===== Combat resolution after a deployment (TerrainManagerCombat.cpp, AttackResolution.cpp,
    // TerrainManagerStrike.cpp, TerrainManagerDeathAbility.cpp)
    // Blue's tag synergies; null in a scene without them.
    const SynergyManager* Synergies() const;

    // Starts the timed resolution around the tile's newly deployed occupant.
    void SetCombatTerrain(TerrainTile& terrain);
    // Releases the battle manager after a resolution and its summons; safe to call twice.
    void InstantFinishAttackCalculation();
    // Stops a resolution whose end was lost; the watchdog then finishes the combat.
    void StopCombatSequence();
    // Fires the unit's war cry (also when an item re-fires it).
    void ExecuteWarCry(TileUnit& unit);
    // The four pauses of a resolution: before the war cry, after it, after each side, after the last.
    void SetCombatDelays(float beforeWarCry, float beforeUnitSides, float eachSide, float afterCalculated);
    float DelayBeforeEachSideCalculate() const { return _delayBeforeEachSideCalculate; }
    float DelayAfterCalculated() const { return _delayAfterCalculated; }
    TileUnit* LastTileUnitPlayed() const { return _lastTileUnitPlayed.Get(); }
    TerrainTile* CurrentCombatTerrain() const { return _currentTerrain.Get(); }
    bool IsCri() const { return _isCri; }
    void SetCri(bool value) { _isCri = value; }
    void ClearCombatResolutionSets();

    // --- strike modifiers and on-hit effects
    int CalculateCriDamage(TileUnit& attacker, TileUnit& defender);
    bool IsEvade(TileUnit& defender);
    void CheckForDrainHp(TileUnit& attacker);
    // The attacker side's sin bonus; sets wrath when WrathfulExecution was armed.
    int CalculateSinBonusDamage(TileUnit& attacker, TileUnit& defender, bool& wrath) const;
    void ApplyFuryEmbrace(TileUnit& unit);
    static int GetMultiHitExtraCount(TileUnit& unit);
    void ApplyAttackerEquipmentOnHit(TileUnit& attacker, TileUnit& defender, int totalDamage);
    void ApplyLifeSteal(TileUnit& attacker, int totalDamage);
    void ApplyCleave(TileUnit& attacker, TileUnit& defender, int totalDamage);
    static int CalculateReflectDamage(const Core::Equipment* equipment, int incomingDamage);
    void ExhaustedApply(const Core::Equipment& equipment, TileUnit& victim, TileUnit& gainer);
    void GoldGain(const Core::Equipment& equipment, UnitType faction);
    void NotifyEquipment(const Core::Equipment* equipment, UnitType faction);
    // The equipment step of a strike (ExhaustedMod, GoldAttackMod) and its DamageSelf curse.
    void ApplyEquipmentStep(TileUnit& unit, TileUnit& victim);
    // The CharmSelf curse: a roll charms the unit to the other side.
    void ApplyCharmSelfCurse(TileUnit& unit, bool showPopup);
    // 1, or the KnockbackDamageMod equipment's value plus 1.
    int KnockbackDamageOf(TileUnit& unit);
    void TryApplyAttackerCharmOnAttacked(TileUnit* defenderUnit, TileUnit* attackerUnit, int damage);

    // --- death abilities of a combat kill
    void ResolveDeathAbilityIfNeeded(TileUnit* dyingUnit, TileUnit* killerUnit);
    void ResolveDeathAbilities(TileUnit* attackerUnit, TileUnit* defenderUnit);
    void HandleDeathAbility(TileUnit& dyingUnit, TileUnit& killerUnit);
    static void HandleDeathWishEnemyAdjacentCharm(TileUnit& dyingUnit, TileUnit& killerUnit);
    void QueueDeathboneArchonSummon(TileUnit& dyingUnit, TileUnit& killerUnit);
    static bool IsDeathboneArchonSummon(const EffectData& effectData);
    static bool IsAttackedEnemyTarget(const EffectData& effectData);
    static bool IsInstantKillResult(const EffectData& effectData);
    static bool IsAttackerTarget(const EffectData& effectData);

    // ===== Damage previews for the bot (TerrainManagerPreview.cpp): one strike's damage
    // without striking. Critical hits, evasion, blocks, extra hits and the sloth shield
    // are left out; nothing changes.
    int PreviewAttackDamage(TileUnit* attacker, TileUnit* defender) const;
    int PreviewSinBonusDamage(TileUnit* attacker, TileUnit* defender) const;
    int PreviewDamageAfterDefense(TileUnit* defender, int rawDamage) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int LocationCount() const;
    void PlaceLocation(int index, int battleType);

    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
    std::vector<engine::Ref<TerrainTile>> _terrains;
    std::vector<engine::Ref<TerrainTile>> _playableTerrains;
    std::vector<engine::Ref<TerrainTile>> _playableTile;
    std::vector<engine::Ref<TerrainTile>> _availableLocationTerrainData2P;
    std::vector<engine::Ref<TerrainTile>> _availableLocationTerrainData3P;
    std::vector<TerrainData> _availableTerrainData;
    std::set<TerrainType> _turnLocationEffectTypesUsed;
    std::map<int, int> _blueContributionTracker;
    std::map<int, int> _redContributionTracker;
    engine::Subscription _startOfTurnSubscription;

    // ===== Combat resolution
    engine::Sequence PreparingCombatTerrain();
    engine::Sequence CalculateAttack();
    engine::Sequence CalculateAttackCore();
    void ShowLocationPopup(TerrainType type, UnitType faction);

    engine::SequenceHandle _combatSequence;
    engine::Ref<TerrainTile> _currentTerrain;
    engine::Ref<TileUnit> _lastTileUnitPlayed;
    bool _isCri = false;
    std::set<std::int64_t> _resolvedDeathAbilitiesThisCombat;
    // Defender and attacker instance ids whose strike charm fired in this resolution.
    std::set<std::pair<std::int64_t, std::int64_t>> _resolvedAttackerCharmThisCombat;
    float _delayBeforeWarCry = 0.5f;
    float _delayBeforeUnitSideCalculate = 0.25f;
    float _delayBeforeEachSideCalculate = 0.25f;
    float _delayAfterCalculated = 1.5f;
};

} // namespace Vesk::Gameplay
