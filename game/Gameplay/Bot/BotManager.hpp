/*
 * Declares one side's bot, whose scoring questions take a unit, a tile and a facing that need not
 * be on the board yet. Candidate methods turn such triples into scored decisions held in two
 * lists, one for hand deployments and one for re-commands; the choice methods compare them, and
 * the sequence methods carry the winner out over time. Most scoring methods are const and leave
 * the bot's own fields alone, while the driver and the sequences change the shared turn state: the
 * units played, spots of loss, pending placement and sequence handles. Wire has to supply the
 * battle and the side before a turn can be planned.
 */
#pragma once

// The bot opponent of one side. The battle manager starts its turn; it plans, scores
// every hand deployment and re-command, acts through the battle's own command, turn
// and deploy steps one timed step at a time, draws, and ends its turn through the
// manager's combat command. Split by area: BotManager.cpp (turn driver),
// BotManagerCandidates.cpp, BotManagerScore.cpp, BotManagerPriority.cpp,
// BotManagerAbilityScore.cpp, BotManagerChoice.cpp, BotManagerSequences.cpp.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/Bot/BotDifficultyTier.hpp"
#include "game/Gameplay/Bot/DeployDecision.hpp"
#include "game/Gameplay/EffectData.hpp"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Vesk::Gameplay {

// Forward declarations are enough while this header handles these types through pointers,
// references and Ref. An inline body that read a unit's or tile's members would need the full
// header here.
class DemoScript;
class TerrainManager;
class TerrainTile;
class TileUnit;
class ViraDuravoGameManager;

// The candidate lists and turn sets hold plain pointers and own nothing, so they must not outlive
// the units and tiles they name. What has to last across timed steps is kept in a Ref instead.
class BotManager : public engine::Component
{
public:
    // --- timing and limits
    static constexpr float DEPLOY_DELAY = 0.25f;
    static constexpr float ACTION_DELAY = 1.0f;
    static constexpr float END_TURN_RETRY_DELAY = 0.25f;
    static constexpr float ATTACK_FINISHED_TIMEOUT = 6.0f;
    static constexpr int PLANING_IDLE_TIMEOUT = 1;
    static constexpr int MAX_HAND_SIZE = 5;
    static constexpr int MAX_END_TURN_RETRY_LOG_THRESHOLD = 12;

    // --- scoring
    static constexpr int DEPLOY_BASE_POINT = 30;
    static constexpr int HAND_DEPLOY_BONUS = 70;
    static constexpr int ATTACK_OPPORTUNITY_BONUS = 180;
    static constexpr int MOVE_AND_ATTACK_BONUS = 90;
    static constexpr int STAY_WITHOUT_ATTACK_PENALTY = 120;
    static constexpr int NEW_UNIT_PRIORITY_BONUS = 120;
    static constexpr int REPEAT_UNIT_PENALTY = 150;
    static constexpr int SECURE_KILL_PRIORITY_BONUS = 70;
    static constexpr int RANGED_TARGET_PRIORITY_BONUS = 45;
    static constexpr int HQ_REPEAT_ATTACK_PENALTY = 180;
    static constexpr int HQ_ATTACK_BASE_PENALTY = 80;
    static constexpr int HQ_ATTACK_SCORE_PER_POWER = 2;
    static constexpr int HQ_DAMAGE_WEIGHT = 18;
    static constexpr int HQ_UNIT_COMBO_BONUS = 120;
    static constexpr int DEFENSE_ADJACENT_HQ_BONUS = 200;
    static constexpr int DEFENSE_FACING_OUT_BONUS = 60;
    static constexpr int DEFENSE_LANE_COVER_BONUS = 25;
    // Removing an enemy of power 5 is worth 40 * 5 + 2600 = 2800 before the condition multiplier.
    // The base dwarfs the weight, so having a target matters far more than how strong it is.
    static constexpr int ABILITY_REMOVE_BASE = 2600;
    static constexpr int ABILITY_REMOVE_POWER_WEIGHT = 40;
    // Paid per ally that gains. Two injured neighbours of a healing war cry, with a condition
    // multiplier of 2, give 2 * 110 * 2 = 440.
    static constexpr int ABILITY_SUPPORT_BONUS = 110;
    // For war cries that weaken or displace a target instead of removing it. Power 5 gives 20 * 5
    // + 400 = 500, well under the 2800 for removing the same unit.
    static constexpr int ABILITY_SOFT_BASE = 400;
    static constexpr int ABILITY_SOFT_POWER_WEIGHT = 20;
    // Subtracted for killing an enemy whose death would charm a neighbour. At power 3 the cost is
    // 40 * 3 + 5200 = 5320, about twice what the bot credits itself for a removal, so such kills
    // need a very strong reason elsewhere in the score.
    static constexpr int ENEMY_DEATHWISH_FEED_PENALTY = 5200;
    static constexpr int ENEMY_DEATHWISH_FEED_POWER_WEIGHT = 40;
    // Added once per killed support unit. A death-wish charmer is handled by the penalty above and
    // does not collect this as well.
    static constexpr int ENEMY_SUPPORT_REMOVE_BONUS = 400;
    // A flat sum for the whole option: dying to two blood bath enemies costs the same 300 as dying
    // to one.
    static constexpr int ENEMY_BLOODBATH_FEED_PENALTY = 300;
    static constexpr int TERRAIN_BUFF_BONUS = 35;
    static constexpr int TERRAIN_HARM_PENALTY = 40;
    static constexpr int TERRAIN_DEATH_SYNERGY_BONUS = 60;
    // The starting value per kill. It stays as it is for target types without a formula of their
    // own, and the growth of a self-buffing unit is added on top of it.
    static constexpr int BLOODBATH_SELF_BASE = 150;
    static constexpr int BLOODBATH_GROWTH_WEIGHT = 40;
    // Multiplied by the effect's value, which counts as at least 1, so a value of 0 still gives 60
    // per kill.
    static constexpr int BLOODBATH_RESOURCE_WEIGHT = 60;
    // Multiplied by the number of allies on the board, with no base added: three allies make each
    // kill worth 120, and none make it worth 0.
    static constexpr int BLOODBATH_ALLY_BUFF = 40;
    static constexpr int ADVANCE_BASE = 240;
    static constexpr int ADVANCE_PROXIMITY_WEIGHT = 4;
    static constexpr int ADVANCE_MIN = 60;
    static constexpr int FAVORABLE_TRADE_KILL_BONUS = 55;
    static constexpr int LOW_COST_DAMAGE_BONUS = 20;
    static constexpr int KILL_OUTCOME_BONUS = 180;
    static constexpr int DAMAGE_OUTCOME_BONUS = 90;
    static constexpr int BLOCKED_OUTCOME_BONUS = 45;
    static constexpr int COST_EFFICIENCY_WEIGHT = 25;
    static constexpr int COST_TOLERANCE = 1;
    static constexpr int NET_DAMAGE_TRADE_WEIGHT = 22;
    static constexpr int BAD_DAMAGE_TRADE_PENALTY = 70;
    static constexpr int VERY_BAD_DAMAGE_TRADE_PENALTY = 120;
    static constexpr int MULTI_KILL_BONUS = 120;
    static constexpr int MULTI_HIT_BONUS = 40;
    static constexpr int SUICIDE_SPOT_REPEAT_PENALTY = 600;
    static constexpr int HOPELESS_SUICIDE_PENALTY = 300;
    static constexpr int CUMULATIVE_LOSS_PENALTY = 120;
    static constexpr int DAMAGE_PER_CP_WEIGHT = 18;
    static constexpr int ZERO_DAMAGE_CP_PENALTY = 35;
    static constexpr int HIGH_COST_LOW_DAMAGE_PENALTY = 80;
    static constexpr int FREE_DAMAGE_BONUS = 200;
    static constexpr int FREE_KILL_BONUS = 500;
    static constexpr int SUICIDE_TRADE_PENALTY = 2500;
    static constexpr int REAL_DAMAGE_OVER_BLOCK_BONUS = 60;
    static constexpr int KILL_TIER_BIAS = 5000;
    static constexpr int DAMAGE_TIER_BIAS = 2500;
    static constexpr int BLOCKED_ONLY_PENALTY = 400;
    static constexpr int BURDEN_CP_PENALTY = 60;
    static constexpr int HQ_OVER_UNIT_PENALTY = 6000;
    static constexpr int SUICIDE_LIMIT_PER_TURN = 1;
    static constexpr int SUICIDE_OVER_LIMIT_PENALTY = 9000;
    static constexpr int FOCUS_FIRE_HIT_BONUS = 180;
    static constexpr int FOCUS_FIRE_KILL_BONUS = 350;
    static constexpr int FREE_KILL_TIER_BIAS = 3000;
    static constexpr int TRADE_KILL_TIER_PENALTY = 800;
    static constexpr int BLOCKED_ATTACK_BONUS = 35;

    // The bot side's card manager; the battle set-up gives it the side's hand.
    engine::Ref<DemoScript> CardManager;

    // Links the battle the bot plays in, for the side it plays (Red unless told).
    void Wire(ViraDuravoGameManager& manager, UnitType botFaction = UnitType::Red);
    // Starts the bot's turn for the side it plays.
    virtual void StartBotTurn();
    // How many turns this bot has been given.
    int TurnsStarted() const { return _turnsStarted; }
    UnitType BotFaction() const { return _botFaction; }

    // ===== Turn driver (BotManager.cpp)
    void Planing();
    // The tier set for this bot, else the one the battle's game data asks for.
    BotDifficultyTier GetBotDifficultyTier() const;
    // A runner that pits tiers against each other sets each bot's own.
    void SetDifficultyTier(BotDifficultyTier tier) { _difficultyTier = tier; }
    // Raises a flag that stays up until other code lowers it. No action is started or continued
    // from here.
    void HandleCalculateAttackFinished() { _isAttackFinished = true; }
    bool IsEndTurnTemporarilyBlocked() const;
    // Between the best hand option and the best re-command: the re-command wins equal
    // attack priorities unless its cost-adjusted score trails by more than the hand bonus.
    bool PrefersRecommand(const DeployDecision& h, const DeployDecision& r) const;

    // ===== Base score and outcome predicates (BotManagerScore.cpp)
    void CalculateDeployDecision(TileUnit* u, TerrainTile* t, int f);
    // Gives a reference to the one stored decision, not a copy. A caller that wants to compare two
    // options must copy the first before the second is scored.
    const DeployDecision& LastCalculatedDecision() const { return _calculateDeployDecision; }
    static bool HasDamageSide(const TileUnit* u);
    // As in the other option queries, u is the unit, t the tile it would stand on and f its facing
    // from 0 to 5. Side i of the unit then looks along direction (f + i) % 6, so side 2 at facing
    // 5 looks along direction 1. A negative f would break that sum.
    bool HasImmediateAttackOpportunity(TileUnit* u, TerrainTile* t, int f) const;
    bool CanDecisionSecureKill(TileUnit* u, TerrainTile* t, int f) const;
    bool CanDecisionDealDamage(TileUnit* u, TerrainTile* t, int f) const;
    bool DecisionHitsBlockedDefend(TileUnit* u, TerrainTile* t, int f) const;
    bool DecisionTargetsPlayerHQ(TileUnit* u, TerrainTile* t, int f) const;
    // A second name for the same question, so a change to DecisionTargetsPlayerHQ changes this
    // answer too.
    bool HasHQAttackOpportunity(TileUnit* u, TerrainTile* t, int f) const { return DecisionTargetsPlayerHQ(u, t, f); }
    bool DecisionTargetsRangedEnemy(TileUnit* u, TerrainTile* t, int f) const;
    int CountDecisionKills(TileUnit* u, TerrainTile* t, int f) const;
    int CountDecisionHitTargets(TileUnit* u, TerrainTile* t, int f) const;
    int CountDecisionHitsOnInjured(TileUnit* u, TerrainTile* t, int f) const;
    int CountDecisionKillsOnInjured(TileUnit* u, TerrainTile* t, int f) const;
    int GetDecisionTotalDamageDealt(TileUnit* u, TerrainTile* t, int f) const;
    int GetDecisionTotalRetaliation(TileUnit* u, TerrainTile* t, int f) const;
    int GetDecisionDamageTradeScore(TileUnit* u, TerrainTile* t, int f) const;
    bool WouldDieToCounter(TileUnit* u, TerrainTile* t, int f) const;
    int GetActualDamageDealt(TileUnit* attackerUnit, TileUnit* targetUnit) const;
    bool CanSecureKill(TileUnit* attackerUnit, TileUnit* targetUnit) const;
    bool IsPreventDeathActive(TileUnit* unit) const;
    static bool IsFavorableTradeKill(TileUnit* attackerUnit, TileUnit* targetUnit);
    // The side type is that of the defender's side which meets the attack; ability scoring takes
    // it from BotStrike::AnsweringSide. A result above 0 is read there as "this enemy hits back".
    int GetRetaliationDamage(TileUnit* defenderUnit, SideType defenderSideType, TileUnit* attackerUnit,
                             bool isRangeAttack) const;
    int GetRetaliationRiskPenalty(TileUnit* attackerUnit, TileUnit* defenderUnit, SideType defenderSideType,
                                  bool isRangeAttack) const;

    // ===== Priority modifiers (BotManagerPriority.cpp)
    void ApplyActionPriorityModifiers(DeployDecision& decision, TerrainTile* tile, int direction, bool fromHand);
    int GetDecisionHQDamage(TileUnit* u, TerrainTile* t, int f) const;
    int GetDecisionAdvanceScore(TileUnit* u, TerrainTile* t, int f) const;
    int GetDecisionDefenseScore(TileUnit* u, TerrainTile* t, int f) const;
    int GetDecisionTerrainScore(TileUnit* u, TerrainTile* t, int f) const;

    // ===== Ability and threat scores (BotManagerAbilityScore.cpp)
    int GetDecisionAbilityScore(TileUnit* u, TerrainTile* t, int f) const;
    int GetEnemyThreatScore(TileUnit* u, TerrainTile* t, int f) const;
    int GetBloodBathKillBonus(TileUnit* u, int killCount) const;
    bool DecisionUsesOffensiveAbility(TileUnit* u, TerrainTile* t, int f) const;
    bool IsAbilityConditionFavorable(TileUnit* u, TerrainTile* t, int f) const;
    // With killCount left out, a per-kill ability counts as 0 + 1 = 1, which is the same as no
    // multiplier.
    int GetAbilityConditionMultiplier(TileUnit* u, TerrainTile* t, int f, int killCount = 0) const;
    int CountAdjacentAllies(const TerrainTile* tile, const TileUnit* self) const;
    bool HasAdjacentEnemy(const TerrainTile* tile) const;
    TileUnit* GetWarCryEnemyTarget(TileUnit* u, TerrainTile* t, int f) const;
    TileUnit* GetRepresentativeFieldEnemy(EffectTargetType targetType) const;
    bool IsBenefitAlly(const TerrainTile* tile, bool healOnly, const TileUnit* self) const;
    int GetWarCryAllyBenefitCount(TileUnit* u, TerrainTile* t, int f, EffectResult result) const;
    // Static because it reads nothing but the unit, which lets one test serve both sides: the
    // bot's own charmers earn points for a useful death, and enemy ones cost points when killed.
    static bool IsDeathWishCharm(TileUnit* u);
    TileUnit* GetDeathWishKillerTarget(TileUnit* u, TerrainTile* t, int f) const;
    // Hands its answer back through result. GetEnemyThreatScore passes a new, empty vector and
    // treats each entry as a unit the option would kill.
    void CollectDecisionKillTargets(TileUnit* u, TerrainTile* t, int f, std::vector<TileUnit*>& result) const;
    static bool IsEnemySupportUnit(TileUnit* enemy);
    bool AnyCounterEnemyIsBloodBath(TileUnit* u, TerrainTile* t, int f) const;
    static bool IsBloodBathUnit(TileUnit* u);

    // ===== Candidates (BotManagerCandidates.cpp)
    std::vector<TerrainTile*> GetPlayableAfterUnitRecommand(TileUnit* target);
    std::vector<TerrainTile*> GetRecommandCandidateTiles(TileUnit* unit);
    void CalculateDeployDecisionAll();
    bool CanUnitPerformAttackViaRecommand(TileUnit* unit, bool requireMove);
    bool HasAnyUnitAttackOption();
    bool HasAnyUsefulRecommand();
    bool CanAdvanceTowardEnemy(TileUnit* unit);

    // ===== Choice (BotManagerChoice.cpp)
    bool TryGetPreferredHandDecision(DeployDecision& decision);
    bool TryGetPreferredRecommandDecision(DeployDecision& decision);
    bool TryPickHighestDecision(const std::vector<DeployDecision>& decisions, DeployDecision& decision) const;
    DeployDecision PickBestDecision(const std::vector<DeployDecision>& decisions) const;
    int GetDecisionAttackPriority(TileUnit* unit, TerrainTile* tile, int direction) const;
    TerrainTile* ResolveRecommandTile(TileUnit* unit, TerrainTile* desiredTerrain);
    int ResolveRecommandDirection(TileUnit* unit, TerrainTile* tile, int desiredDirection);

    // ===== Action sequences (BotManagerSequences.cpp)
    void RecommandAndDeployUnit(const DeployDecision& decision);
    void RecordDeployOutcome();

    // --- what tests and the runner read of the turn
    const std::vector<DeployDecision>& DeployDecisions() const { return _deployDecisions; }
    // Like its neighbours, this exposes the live list. Copy it before letting the bot plan or act
    // again if the old contents are still needed.
    const std::vector<DeployDecision>& RetreatAndDeployDecisions() const { return _retreatAndDeployDecisions; }
    const std::vector<TileUnit*>& PlayableUnits() const { return _playableUnit; }
    const std::vector<TileUnit*>& RetreatAbleUnits() const { return _retreatAbleUnit; }
    int TimeOutLoop() const { return _timeOutLoop; }
    int EndTurnRetryCount() const { return _endTurnRetryCount; }
    int BotUnitsLostThisTurn() const { return _botUnitsLostThisTurn; }
    int PlayerHQAttacksThisTurn() const { return _playerHQAttacksThisTurn; }
    bool AnyUnitAttackOptionThisTurn() const { return _anyUnitAttackOptionThisTurn; }
    // Looks at the action handle alone. A waiting planning delay or end-turn retry has its own
    // handle and does not count as acting.
    bool IsActing() const { return _actionSequence.IsRunning(); }
    bool IsSuicideSpot(const TerrainTile* tile, int direction) const;
    // Stores the unit's address in a set, so marking the same unit twice changes nothing.
    void MarkPlayedThisTurn(TileUnit& unit) { _unitsPlayedThisTurn.insert(&unit); }
    void MarkUnitLostAt(TerrainTile& tile, int direction);

protected:
    void OnEnable() override;
    void OnDisable() override;
    ViraDuravoGameManager* Manager() const { return _viraDuravoGameManager.Get(); }

private:
    // --- board reading shared by the score files
    template <class F>
    void ForEachRegularTarget(TileUnit* u, TerrainTile* t, int f, F&& fn) const;
    // Ability scoring compares tiles with this one to keep the headquarters out of its targets.
    // Without that test, a headquarters next to the unit could be picked as something to charm or
    // destroy.
    TerrainTile* OpponentHQTile() const;
    TerrainTile* OwnHQTile() const;
    // Blue faces Red across the board: it reads directions and tile points mirrored.
    int AsRedDirection(int direction) const;
    int TerrainPointOf(const TerrainTile& tile) const;
    // Has to answer false for null: ability scoring passes in the unit of a tile that may be empty
    // and follows the pointer as soon as the answer is yes. IsOwn is relied on in the same way.
    bool IsEnemy(const TileUnit* unit) const;
    bool IsOwn(const TileUnit* unit) const;
    bool IsNight() const;
    int CommandPoints() const;
    void SpendCommandPoint();
    int HandCount() const;
    bool DeckOrDiscardHasCard() const;
    std::vector<TileUnit*> HandUnits() const;
    std::vector<TerrainTile*> PlayableTiles() const;
    static int Distance(const TerrainTile* a, const TerrainTile* b);

    // --- driver
    void ResetUnitCooldowns();
    bool CanDraw() const;
    void DecideToDraw();
    void DelayPlaning();
    void IdlePass();
    void PriorityAction_DeployCombat();
    void RandomRecommand();
    void TryEndTurn();
    void QueueEndTurnRetry();
    void CancelPendingEndTurnRetry();
    engine::Sequence DelayPlaningSequence();
    engine::Sequence DelayEndTurnRetry();
    void LogBlockedEndTurn();

    // --- candidates
    void FillRecommandDecisions();
    std::vector<DeployDecision> ScoreOptions(TileUnit* unit, const std::vector<TerrainTile*>& tiles,
                                             bool fromHand);
    DeployDecision ScoreOption(TileUnit* unit, TerrainTile* tile, int direction, bool fromHand);

    // --- sequences
    void StartHandDeploy(const DeployDecision& decision);
    void AbortAction();
    // The unit and tile come in as Refs by value, so the sequence holds its own handles and does
    // not depend on the caller's variables while it waits between steps.
    engine::Sequence HandDeploySequence(engine::Ref<TileUnit> unit, engine::Ref<TerrainTile> tile, int direction);
    engine::Sequence RecommandSequence(engine::Ref<TileUnit> unit, engine::Ref<TerrainTile> tile, int direction);
    engine::Sequence FinishAction();
    engine::Sequence TurnTo(engine::Ref<TileUnit> unit, int facing);
    void BookDeploy(TileUnit& unit, TerrainTile& tile, int facing);

    // May be empty. Ability scoring tests it first and then counts no allies and no enemies, so a
    // score can still be worked out.
    engine::Ref<TerrainManager> _terrainManager;
    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
    // Passed to the board for both the bot's allies and its opponents, so a wrong side here swaps
    // friend and foe throughout the scoring.
    UnitType _botFaction = UnitType::Red;
    // Empty means no tier was set for this bot, which is different from holding the lowest one.
    // SetDifficultyTier can replace a tier but cannot clear it again.
    std::optional<BotDifficultyTier> _difficultyTier;
    std::vector<TileUnit*> _retreatAbleUnit;
    std::vector<TileUnit*> _playableUnit;
    int _timeOutLoop = 0;
    bool _isAttackFinished = false;
    std::vector<DeployDecision> _deployDecisions;
    std::vector<DeployDecision> _retreatAndDeployDecisions;
    DeployDecision _calculateDeployDecision;
    std::vector<TerrainTile*> _tmpPlayableTile;
    std::vector<TerrainTile*> _tmpRegularPlayableTile;
    std::vector<TerrainTile*> _tmpTauntTile;
    // Addresses for lookup; being listed here does not keep a unit alive.
    std::set<const TileUnit*> _unitsPlayedThisTurn;
    int _playerHQAttacksThisTurn = 0;
    bool _anyUnitAttackOptionThisTurn = false;
    int _botUnitsLostThisTurn = 0;
    // The facing is part of the key, so one tile can be listed for one direction and still be open
    // for another. Repeats of the same pair collapse into one entry.
    std::set<std::pair<const TerrainTile*, int>> _suicideSpotsThisTurn;
    // Unit, terrain and direction describe a single placement and have to be changed together.
    engine::Ref<TileUnit> _pendingDeployUnit;
    engine::Ref<TerrainTile> _pendingDeployTerrain;
    int _pendingDeployDirection = 0;
    engine::SequenceHandle _pendingEndTurnRetryRoutine;
    engine::SequenceHandle _delayPlaningRoutine;
    engine::SequenceHandle _actionSequence;
    int _endTurnRetryCount = 0;
    bool _hasLoggedBlockedEndTurn = false;
    int _turnsStarted = 0;
    engine::Subscription _attackFinishedSubscription;
};

} // namespace Vesk::Gameplay
