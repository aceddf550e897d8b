#pragma once

// One unit card of a battle: the same object is a card in a side's deck, hand or
// piles and, once deployed, the unit standing on a hex tile. It keeps its own copy
// of its definition, its stats in layers (totals are computed on every read), its
// deploy cost modifiers, its six sides with their facing, and its statuses.
// The implementation is split by concern: TileUnit.cpp (creation, reset, queries),
// TileUnitStats.cpp, TileUnitCost.cpp, TileUnitSides.cpp, TileUnitPresentation.cpp,
// TileUnitEquipment.cpp.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/net/NetTypes.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/Animation/AnimatorParameters.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/UnitData.hpp"
#include "game/Gameplay/ActionRefusal.hpp"
#include "game/Gameplay/BaseStat.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/EffectData.hpp"
#include "game/Gameplay/Enums/TerrainType.hpp"
#include "game/Gameplay/SinEnums.hpp"
#include "game/Gameplay/TouchHold.hpp"
#include "game/Gameplay/UnitEffect.hpp"

#include <bitset>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Vesk::Core {
class Consumable;
}

namespace Vesk::Gameplay {

class TerrainManager;
class TerrainTile;
class ViraDuravoGameManager;

class TileUnit : public engine::Component
{
public:
    static constexpr int HQ_UNIT_ID = 9999;
    static constexpr int GREED_ID_1 = 130;
    static constexpr int GREED_ID_2 = 131;
    static constexpr int GOLD_MULTIPLIER = 25;
    // Stats and kill counts saturate here, so repeated doublings and kill multipliers cannot overflow.
    static constexpr int STAT_CEILING = 9999;
    static constexpr float ClickDurationThreshold = 1.0f;
    // Pixels between press and release below which a release is a click, at a window
    // CLICK_REFERENCE_SCREEN_HEIGHT pixels high; taller windows scale it up.
    static constexpr float ClickMovementThreshold = 8.0f;
    static constexpr float CLICK_REFERENCE_SCREEN_HEIGHT = 720.0f;
    static constexpr float ROTATE_DURATION = 0.25f;
    static constexpr const char* Activate = "Activate";
    static constexpr const char* StartString = "Start";
    static constexpr const char* Disable = "Disable";

    // A text on the card (cost, HP, attack and their previews).
    struct Label
    {
        std::string Text;
        engine::Color Color;
        bool Visible = true;
    };
    // One of the six side indicators: its animator and the icon it shows.
    struct SideIndicator
    {
        Animation::AnimatorParameters Animator;
        std::string IconPath;
    };

    // --- scene values
    bool IsBuilding = false;
    bool IsSummon = false;
    int UnitId = 0;
    // The faction a network-created unit was instantiated with.
    Gameplay::UnitType NetUnitType = UnitType::None;
    int OwnerActorNumber = 0;

    // --- stat layers that other rules write directly
    int EquipmentBonusHP = 0;
    int EquipmentBonusATK = 0;
    int DeathAttackPower = 0;
    int TempChangOnHP = 0;
    int TempChangOnATK = 0;

    // --- deploy cost modifiers
    int SpecialCost = 0;
    int BurdenCost = 0;
    int AdditionalCost = 0;

    // --- statuses and combat marks
    bool IsStun = false;
    bool BerserkImmortal = false;
    bool IsSolitary = false;
    int TeamUpCount = 0;
    bool IsActor = false;
    bool IsKnockBacking = false;
    bool BotRetreatCD = false;
    bool BotUnplayable = false;
    bool BotUnreachable = false;
    int StunChance = 0;
    int ReflectStunChance = 0;
    int EternalShieldChance = 0;
    int PreventDeathChance = 0;
    engine::Ref<TerrainTile> LastDeployedTile;
    int LastDeployRotate = 0;

    // --- creation and set-up
    // Binds the object to a definition and builds its sides and visuals.
    void CreateUnit(const Core::UnitData& data, Gameplay::UnitType unitType, bool blessing);
    // Finds the battle manager and the board and joins the manager's events.
    void Setup();
    // Links the unit to an explicit battle manager and board (the scene builder's wiring).
    void Setup(ViraDuravoGameManager& manager, TerrainManager& board);
    // Turns a headquarters object into the flag unit of its side.
    void SetupHQ();
    // Sets the tile the unit stands on.
    void SetupTerrain(TerrainTile* terrain);
    // Returns the unit to a fresh copy of its definition.
    void ResetUnitStat();

    // --- queries
    // The ability in force: empty while stunned, silenced, or a death wish next to a sanctuary.
    EffectData GetCurrentEffectData();
    bool IsBlessed() const;
    bool IsMine() const;
    bool IsActiveOnField() const;
    bool IsInFieldOrHand() const;
    bool IsCurrentGameTimeDay() const;

    // --- stats (TileUnitStats.cpp)
    int TotalHP();
    int TotalPower();
    int TotalPowerWithOutAbiPower();
    int MaxHP() const;
    // Refreshes the labels; true when it started the unit's death.
    bool UpdateUnitParameter(bool forceUpdate);
    // Positive values damage, negative heal.
    void ModifyDamageToken(int value, bool updateStatus);
    void ChangeUnitParameter(int hp, int atk, bool preventChain);
    void SetUnitParameter(int hp, int atk);
    void ChangeDeBuffStat(int hp, int atk);
    void StatChange(bool isUp);
    // Applies the adjacent locations' arrival effects.
    void CalculateTerrainBonus(bool reDeploy);
    void ClearTerrainBonus();
    void GetPeach();
    void SwapHP_Attack();
    BaseStat GetBaseStat() const;
    void SetBaseStat(const BaseStat& baseStat);
    void UpdateTempStat();
    void UpdateUnitIndicator(int hp, int power);
    void PreviewSwapHP_Attack();

    // --- deploy cost (TileUnitCost.cpp)
    // The current cost, 1 to 99; also refreshes the cost label.
    int DeployCost();
    int GetBaseDeployCostBeforeBloodBathReduction() const;
    void UpdateVisualDeployCost(int cost);
    void IncreaseKillCounter(EffectResult result);
    void ApplyPersistentDeployCostReduction(int reductionValue);

    // --- sides and statuses (TileUnitSides.cpp)
    void Rotate(bool rotateRight, bool countRotateTime);
    void PlaySpawnSpin(int rotationCount);
    void SetSideImage();
    void AddSideToTargetSide(SideType targetType, SideType sideType);
    void RemoveSpecificSideType(SideType conditionType, SideType resultType);
    void SwapDefendAndOffenseSides();
    void ChangeOneSideToPierce();
    void Stun();
    void StunRecover();
    void SetInjuryState(bool value);
    void RemoveDebuff();
    void RemoveEffect();
    void RemoveCopiedAbility();
    // Turns a blessed form back into its base form (the de-bless item).
    void DeBless();
    void HealFlag(int value);
    void RemoveFromBattleOnDeath();
    bool RetreatAble() const { return !IsStun && _isCharm <= 0; }
    bool WasCharmed() const { return _isCharm > 0; }
    bool IsDebuff() const;
    bool Weaken() const { return IsEffectShown(UnitEffect::Weaken); }
    bool Blight() const { return _debuffHp < 0; }
    bool IsFullHP() const { return _currentDamageToken <= 0; }
    bool CounterCharm() const { return _currentTerrainCounterCharm > 0; }
    bool IsDeathWishDisabledByCurrentTerrain() const;
    // Hands control to a side; with reset, back to its own side (the charm's end).
    void Charmed(Gameplay::UnitType faction, bool reset);

    // ===== Items and equipment (TileUnitEquipment.cpp)
    // Uses a consumable on the unit: its pop-up, the side's feast sins, then its usage.
    void ConsumeItem(const Core::Item& consumeItem);
    // Puts an item on the unit's badge; an equipment piece also sets its ability's values,
    // rebuilt from zero each time. Only a first put-on (not the rebuild after a reset) bites
    // with the BloodSucker curse.
    void Equip(const std::shared_ptr<Core::Item>& item, bool reEquip = false);
    // Takes the equipment off the unit with its bonuses; side changes stay until a reset.
    void RemoveEquipment();
    bool HasEquipment() const { return IsBuilding || _currentEquipment != nullptr; }
    // The piece's value for its upgrade state.
    static int GetEquipmentParam(const Core::Equipment& eq) { return eq.Upgraded ? eq.SubParam : eq.Param; }
    // The carried piece's value, 0 without equipment.
    int GetEquipmentParam() const
    {
        return _currentEquipment == nullptr ? 0 : GetEquipmentParam(*_currentEquipment);
    }
    // An item was used somewhere: the unit's previews are stale.
    void HandleItemUse() { ClearBoolIndicator(); }
    bool EquipmentBadgeShown() const { return _equipmentBadgeShown; }
    const std::string& EquipmentPicturePath() const { return _equipmentPicturePath; }

    // --- presentation (TileUnitPresentation.cpp)
    void SetUnitFactionColor();
    void SetupRarity(bool isBlessed);
    void IndicatorTrigger(int sideIndex, const std::string& triggerName);
    void IndicatorBool(int sideIndex, bool state);
    void ResetAnimator();
    void SetTutorialIndicator(bool value);
    void NotifyAbilityActivated();
    void ShowEffect(UnitEffect effect, bool shown) { _effects.set(static_cast<std::size_t>(effect), shown); }
    bool IsEffectShown(UnitEffect effect) const { return _effects.test(static_cast<std::size_t>(effect)); }
    // The object the rotation turns (the card's model); set by the scene.
    void SetRotationRoot(engine::GameObject* root);
    // Clears the side and preview indicators.
    void ClearBoolIndicator();
    void ClearTileIndicator();
    void HidePreCalculateParameter();

    // ===== Selecting and commanding (TileUnitSelection.cpp)
    // Makes the unit the battle manager's selected unit.
    void Selection(bool isPlayer);
    // Puts the unit on the tile waiting to be commanded: out of the hand, off the tile it
    // was lifted from, the battle manager's command unit.
    void ApplyCommandingUnit(TerrainTile& tile, bool isSetState);
    // One frame later, the preview again while the unit still waits on its tile.
    engine::Sequence RefreshCommandPrecal();

    // ===== Pointer input, drag and drop (TileUnitPointer.cpp)
    static constexpr float DROP_DELAY_SECONDS = 0.15f;
    // Hover, press, drag, release and end of hover; the battle's input dispatch calls them.
    void OnMouseOverAction();
    void OnMouseDownAction();
    void OnMouseDragAction();
    void OnMouseUpAction();
    void OnMouseExitAction();
    // May the unit be picked up now; in the tutorial a wrong unit shows the notice.
    bool isReadyToSelect();
    bool isReadyToDrag() const;
    // The unit is the one being commanded.
    bool isReselectFromCommand() const;
    // Drops the unit onto a tile: a plain tile commands it there, anything else sends it back.
    void OnDroppedOnTerrainTile(TerrainTile& tile);
    // A failed drop: a hand card goes back to the hand, a re-commanded unit to its last tile.
    void OnDroppedOutside();
    void RecoverFromInterruptedDrag();
    void BeginDragInteraction();
    void FinishDragInteraction();
    void SetDragHoveredTile(TerrainTile& tile);
    void ClearDragHoveredTile();
    // The unit stays Dropping for the drop delay, then Commanding or back to None.
    void StartDelayDroppingTransition();
    void CancelPendingDropTransition();
    static bool IsPointerOverUIObject();
    // The click distance for the current window's height.
    static float ClickMovementThresholdPixels();
    TerrainTile* DragHoveredTile() const { return _lastDragHoveredTile.Get(); }
    bool IsTouchHolding() const { return _touchHold.IsHolding(); }
    bool InfoShownOnHold() const { return _touchHold.InfoShown(); }
    bool InfoShownOnQuickTap() const { return _infoShownOnQuickTap; }

    // ===== The combat preview (TileUnitPreview.cpp)
    // The unit's preview bools and the tile indicators the preview sets.
    static inline const engine::anim::ParameterId IS_DRAG{"IsDrag"};
    static inline const engine::anim::ParameterId ATTACKING{"Attacking"};
    static inline const engine::anim::ParameterId BLOCKING{"Blocking"};
    static inline const engine::anim::ParameterId CASTING{"Casting"};
    static inline const engine::anim::ParameterId DYING{"Dying"};
    static inline const engine::anim::ParameterId IS_PLAYABLE{"IsPlayable"};
    static inline const engine::anim::ParameterId IS_UNPLAYABLE{"IsUnplayable"};
    static inline const engine::anim::ParameterId IS_TARGET{"IsTarget"};
    static inline const engine::anim::ParameterId IS_CAST{"IsCast"};
    // Shows what deploying the waiting unit with its current facing would do.
    void UpdateIndicator();
    // The card's playable look for the side whose turn it is.
    void UpdatePlayableVFX();
    // The attack the preview's strikes use.
    int TempPower() const { return _tempPower; }

    // ===== Commanding online (TileUnitCommandOnline.cpp)
    // Online versus: asks the master to command the unit onto the tile.
    void CommandingUnit(TerrainTile& tile, bool isSetState);
    // Master: checks the request and sends the apply call to all; a refusal is answered to the sender.
    void RPC_RequestCommandingUnit(int unitViewId, int tileId, bool isSetState,
                                   const engine::net::MessageInfo& info);
    // Every client: the named unit waits on the named tile; only the master's call counts.
    void RPC_ApplyCommandingUnit(int unitViewId, int tileId, bool isSetState,
                                 const engine::net::MessageInfo& info);

    // ===== Deploying (TileUnitDeploy.cpp)
    // Commits the unit waiting on its tile: pays the cost when asked, places it and starts its combat.
    void Deploying(bool costCP);

    // ===== The battle log (TileUnitBattleLog.cpp)
    // Logs this unit's death on the turn that is running.
    void LogSlain() const;
    // Logs one of this unit's abilities by name ("WarCry").
    void LogAbility(const std::string& abilityName) const;

    // ===== Death, charm and retreat (TileUnitDeath.cpp, TileUnitCharm.cpp)
    static constexpr float DEATH_ROUTING_DELAY = 1.5f;
    // The death entry: prevention, marking, neighbourhood, sins, death wish, routing.
    void OnDeath();
    // Death that no prevention stops.
    void Destroy();
    TerrainTile* GetDeathTerrain() const;
    static bool HasAdjacentSanctuary(const TerrainTile* tile);
    bool IsDeathWishDisabledByDeathTerrain() const { return HasAdjacentSanctuary(GetDeathTerrain()); }
    void QueueGraveyardSkeletonSummon();
    void QueueSelfReviveFromDeathPile();
    // Sends the unit from the board to a hand; None names the side whose turn it is.
    void Retreat(bool selfRetreat, Gameplay::UnitType faction);
    void BatonPass();
    void ClearUnitCommand();
    // The unit's own knockback chance plus its location's, 0 to 100.
    int KnockBackChance() const;
    void SetKnockBackChance(int chance) { _knockbackChance = chance; }
    bool ForceDeath() const { return _forceDeath; }
    // Changes the side facing a direction (shield wear, refits).
    void SetSideType(int direction, SideType type);
    // Takes the other unit's current ability and description (the ability copy).
    void CopyAbilityOf(TileUnit& other);
    bool DeathOnHand() const { return _deathOnHand; }

    // ===== The turn, time-of-day and event handlers (TileUnitTurn.cpp)
    void HandleStartOfTurn();
    void HandleEndOfTurn();
    void HandleDay();
    void HandleNight();
    void HandleHandChange();
    void HandleUnitDeath();
    void HandleAllyDeath();
    void HandleEnemyDeath();
    // The day or night command-point trait on the unit's own turn.
    void ApplyTimedPlayerTraitEffectAtStartOfTurn();
    void ApplyTimedPlayerTraitEffect(SpecialEffectCondition requiredCondition, const EffectData& effectData);
    // The displays combat and the handlers share.
    void ShowWarCry();
    void ShowBloodBathVFX();
    void ShowDeathWishVFX();
    void ShowBuffVFXByAbiResult(EffectResult result);

    // --- properties
    Animation::AnimatorParameters& AnimatorController() { return _animator; }
    const std::string& DisplayName() const { return _displayName; }
    const std::vector<SideType>& SideTypes() const { return _sideTypes; }
    const std::vector<int>& CacheSideTypesIndex() const { return cacheSideTypesIndex; }
    const std::vector<SideIndicator>& SideIndicators() const { return _sideIndicators; }
    bool Injury() const { return _injury; }
    const Core::UnitData& Data() const { return _data; }
    int CurrentDamageToken() const { return _currentDamageToken; }
    void SetCurrentDamageToken(int value) { _currentDamageToken = value; }
    int CurrentPower() const { return _currentPower; }
    void SetCurrentPower(int value) { _currentPower = value; }
    int CurrentHp() const { return _currentHp; }
    int PermanentAbiBonusPower() const { return _currentPermanentAbiBonusPower; }
    void SetPermanentAbiBonusPower(int value) { _currentPermanentAbiBonusPower = value; }
    int PermanentAbiBonusHP() const { return _currentPermanentAbiBonusHp; }
    void SetPermanentAbiBonusHP(int value) { _currentPermanentAbiBonusHp = value; }
    int FieldAbiBonusPower() const { return _currentFieldAbiBonusPower; }
    void SetFieldAbiBonusPower(int value) { _currentFieldAbiBonusPower = value; }
    int FieldAbiBonusHp() const { return _currentFieldAbiBonusHp; }
    void SetFieldAbiBonusHp(int value) { _currentFieldAbiBonusHp = value; }
    int TerrainBonusPower() const { return _currentTerrainBonusPower; }
    int DebuffPower() const { return _debuffPower; }
    int DebuffHp() const { return _debuffHp; }
    int TerrainKnockbackChance() const { return _currentTerrainKnockbackChance; }
    TerrainTile* CurrentTerrain() const { return _currentTerrain.Get(); }
    void SetCurrentTerrain(TerrainTile* tile);
    bool IsDeath() const { return _isDeath; }
    TerrainTile* LastDeathTerrain() const { return _lastDeathTerrain.Get(); }
    bool RemovedFromBattleOnDeath() const { return _removeFromBattleOnDeath; }
    int EvoCost() const { return 1; }
    bool WasRemoveEffect() const { return wasRemoveEffect; }
    Gameplay::UnitType OriginalFaction() const { return _originalFaction; }
    int RotateTime() const { return rotateTime; }
    float CurrentRotationAngle() const { return _currentRotationAngle; }
    int KillCount() const { return _killCount; }
    void SetKillCount(int value) { _killCount = value; }
    const std::shared_ptr<Core::Equipment>& CurrentEquipment() const { return _currentEquipment; }
    UnitState CurrentState() const { return _currentState; }
    void SetCurrentState(UnitState state) { _currentState = state; }
    Gameplay::UnitType UnitFaction() const { return _unitFaction; }
    void SetUnitFaction(Gameplay::UnitType faction) { _unitFaction = faction; }
    int StunCount() const { return _stunCount; }
    int CharmCount() const { return _isCharm; }
    void SetCharmCount(int hits) { _isCharm = hits; }
    bool DoubleAttackEnable() const { return _doubleAttackEnable; }
    void SetDoubleAttackEnable(bool value) { _doubleAttackEnable = value; }
    int SagePeachActiveTime() const { return _sagePeachActiveTime; }
    bool IsInit() const { return _isInit; }
    const Label& DeployCostDisplay() const { return _deployCostDisplay; }
    const Label& HpLabel() const { return _hp; }
    const Label& PowerLabel() const { return _power; }
    const Label& HpPreCalculated() const { return _hpPreCalculated; }
    const Label& PowerPreCalculated() const { return _powerPreCalculated; }
    // Which rarity frame shows: 0 base form, 1 blessed form, -1 none (a headquarters).
    int ShownRarityFrame() const { return _shownRarityFrame; }
    const std::string& MainTexturePath() const { return _mainTexturePath; }
    float UnitFlipFaction() const { return _unitFlipFaction; }
    const engine::Color& FactionColor() const { return _factionColor; }
    bool TutorialIndicatorShown() const { return _tutorialIndicator; }
    bool ColliderEnabled() const { return _colliderEnabled; }
    ViraDuravoGameManager* GameManager() const { return _viraDuravoGameManager.Get(); }
    TerrainManager* Board() const { return _terrainManager.Get(); }

protected:
    // The touch-hold timer (TileUnitPointer.cpp).
    void Update() override;
    void OnDestroy() override;

private:
    void JoinManagerEvents();
    // Lets the battle (Blue's songs) hear which ability this unit just showed.
    void AnnounceAbilityShown(EffectType type);
    void RebuildSides();
    void TweenRotationRoot();
    int SideListIndex() const { return static_cast<int>(_unitFaction) - 1; }
    int SideBlessCount() const;
    int AllyCountOnBoard() const;
    int SinParam(SinAbility ability) const;
    bool HaveSinLevel(SinAbility ability) const;
    int KillingSpreeCount() const;
    // BondOfLaziness: a heal of a Blue or Red unit also raises its side's life points, up to their maximum.
    void ShareHealWithLifePoints(ViraDuravoGameManager& manager, int heal) const;
    // Attack with the sin bonuses and the kill and death-wish bonuses every attack total shares.
    int WithSinAndKillBonuses(int a, const EffectData& fx);
    void ApplyLocationArrival(const TerrainTile& location);
    void RestoreEquipmentLater();
    // ===== Items and equipment
    void ClearEquipmentValues();
    void ApplyEquipmentAbility(const Core::Equipment& equipment);
    void ApplyConsumableUsage(const Core::Consumable& consumable);
    void ApplyConsumableHp(const Core::Consumable& consumable);
    bool _equipmentBadgeShown = false;
    std::string _equipmentPicturePath;
    static int Solve(TileUnit& unit, int& baseStat, int target, bool hpStat);

    Core::UnitData _data;
    std::string _displayName;
    Gameplay::UnitType _unitFaction = UnitType::None;
    Gameplay::UnitType _originalFaction = UnitType::None;
    UnitState _currentState = UnitState::None;
    bool _isInit = false;

    int _currentHp = 0;
    int _currentPower = 0;
    int _currentDamageToken = 0;
    int _currentTerrainBonusHp = 0;
    int _currentTerrainBonusPower = 0;
    int _currentFieldAbiBonusHp = 0;
    int _currentFieldAbiBonusPower = 0;
    int _currentPermanentAbiBonusHp = 0;
    int _currentPermanentAbiBonusPower = 0;
    int _debuffHp = 0;
    int _debuffPower = 0;
    int _killCount = 0;
    int _sagePeachActiveTime = 0;
    bool _doubleAttackEnable = false;
    int _tempPower = 0;
    int _currentTerrainKnockbackChance = 0;
    int _currentTerrainCounterCharm = 0;

    int _bloodBathDeployCostReduction = 0;
    int _bloodBathTurnDeployCostReduction = 0;
    int _consumableDeployCostReduction = 0;

    std::vector<SideType> _sideTypes;
    std::vector<SideIndicator> _sideIndicators;
    std::vector<int> cacheSideTypesIndex;
    int rotateTime = 0;
    float _currentRotationAngle = 0.0f;
    engine::Ref<engine::GameObject> _rootRotation;

    int _stunCount = 0;
    bool _injury = false;
    int _isCharm = 0;
    bool wasRemoveEffect = false;

    std::shared_ptr<Core::Equipment> _currentEquipment;
    int _knockbackChance = 0;

    engine::Ref<TerrainTile> _currentTerrain;
    engine::Ref<TerrainTile> _lastDeathTerrain;

    bool _isDeath = false;
    bool _forceDeath = false;
    bool _removeFromBattleOnDeath = false;
    bool _graveyardSummonPending = false;
    bool _deathAtEscapeRoute = false;
    bool _deathOnHand = false;
    bool _toBeCommand = true;

    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
    engine::Ref<TerrainManager> _terrainManager;
    std::vector<engine::Subscription> _managerSubscriptions;

    Animation::AnimatorParameters _animator;
    std::bitset<static_cast<std::size_t>(UnitEffect::Count)> _effects;
    Label _deployCostDisplay;
    Label _hp;
    Label _power;
    Label _hpPreCalculated{{}, {}, false};
    Label _powerPreCalculated{{}, {}, false};
    int _shownRarityFrame = -1;
    std::string _mainTexturePath;
    float _unitFlipFaction = 1.0f;
    engine::Color _factionColor;
    bool _tutorialIndicator = false;
    bool _colliderEnabled = true;

    // ===== Death
    bool PreventDeath();
    void ReactToDeathNeighbourhood(TerrainTile& tile);
    void ApplyDeathSins();
    void ApplyDeathWish(TerrainTile& tile);
    bool ReturnsToHandAfterDeath();
    void SummonAround(TerrainTile& tile, const EffectData& fx, bool random, int repeats);
    engine::Sequence FlagDeath();
    engine::Sequence DelayFadeDominatedEffect();
    engine::Sequence ApplyExplosionDamage();
    engine::Sequence RouteAfterDeath();
    std::vector<engine::Ref<TileUnit>> _explosionQueue;

    // ===== Turn handlers
    // The side's spendable points grow; Blue's playable tiles follow on its turn.
    void GainSpendableCommandPoints(int amount, bool recomputePlayable);
    // Adds cp times the ability's values to the permanent layer by result; true when it gained.
    bool GainPermanentByResult(const EffectData& fx, int times, bool showBuff);
    bool OwnTurn() const;
    // The day and night events: day traits and the timed command-point trait.
    void HandleTimeOfDay(bool day);

    // ===== The combat preview
    void PreviewTargetMarks(const TerrainTile& tile);
    void PreviewLocationTerms(const TerrainTile& tile);
    void PreviewConditionTerms(const EffectData& fx, const TerrainTile& tile);
    void PreviewWarCry(const EffectData& fx, const TerrainTile& tile);
    // Direction i's adjacent tile, or its range tile when ranged.
    void PreviewSide(const EffectData& fx, const TerrainTile& tile, int i, bool ranged);
    void PreviewEffectedTile(const EffectData& fx, TileUnit& u, int i);
    // The strike on u, whose side at b faces back.
    void PreviewStrike(TileUnit& u, int b, SideType back, bool pierce, bool ranged);

    // ===== Commanding online
    // Joins the unit's network view, when it has one, to its commanding calls.
    void RegisterCommandingRpcs();
    // The master refused a request for this unit: a card still being dropped goes back.
    void HandleRequestRefused(int unitViewId);
    // A hand card has the hand's check; the commanded unit may move to another free tile.
    ActionRefusal CheckCommandingRequest(const engine::net::MessageInfo& info, TileUnit* unit,
                                         const TerrainTile* tile) const;
    bool _commandingRpcsRegistered = false;

    // ===== Pointer input
    // Combat, a summon, a headquarters or Red against the bot: the pointer may not move the unit.
    bool IsPointerLocked() const;
    bool IsOnTurnSide() const;
    // The tutorial step lets this unit be picked.
    bool PassesTutorialGate() const;
    // The interface is under the pointer (the touch test on mobile, else the event system's).
    bool IsPointerOverInterface() const;
    bool HasPointsToDeploy();
    // What a destroyed unit must not leave behind in the battle.
    void ReleasePointerState();
    engine::Sequence DelayDropping();
    double _mouseDownTime = 0.0;
    engine::Vector2 _mouseDownPosition;
    TouchHold _touchHold;
    bool _infoShownOnQuickTap = false;
    engine::Ref<TerrainTile> _lastDragHoveredTile;
    engine::SequenceHandle _delayDroppingRoutine;

    // ===== Deploying
    void ShowLocationPopup(TerrainType type);
};

} // namespace Vesk::Gameplay
