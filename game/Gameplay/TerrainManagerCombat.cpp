// The timed combat resolution that follows a deployment: the tile is dominated, the
// war cry fires, the attack resolution walks the sides under a guard that logs any
// failure and lets the battle go on, and the summon step finishes the calculation.

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/Gameplay/AttackResolution.hpp"
#include "game/Gameplay/SummonCodes.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace Vesk::Gameplay {

namespace {

constexpr const char* TERRAIN_PORTRAIT_FOLDER = "Gameplay/Terrain/";
// Starting value for the lowest-attack search. It also acts as a ceiling: if every enemy's power
// is above 99, the threshold stays at 99 and no enemy is picked.
constexpr int LOWEST_POWER_CAP = 99;
// Destroy effects pass this amount to ModifyDamageToken like any other hit, rather than removing
// the unit directly.
constexpr int DESTROY_DAMAGE = 999;

// Units of the board in tile order that pass a filter.
template <class Filter>
std::vector<engine::Ref<TileUnit>> UnitsWhere(const TerrainManager& board, Filter filter)
{
    // The result holds Refs, not raw pointers, because callers apply effects while walking the
    // list and an earlier effect may remove a later unit. Callers therefore test Get() before they
    // act.
    std::vector<engine::Ref<TileUnit>> units;
    for (TileUnit* unit : board.GetAllUnitInBattleField()) {
        if (filter(*unit)) {
            units.emplace_back(unit);
        }
    }
    return units;
}

} // namespace

// The values are stored unchecked. The first two are read when PreparingCombatTerrain reaches its
// waits, so a change made during a combat still affects a pause that has not begun.
void TerrainManager::SetCombatDelays(float beforeWarCry, float beforeUnitSides, float eachSide,
                                     float afterCalculated)
{
    _delayBeforeWarCry = beforeWarCry;
    _delayBeforeUnitSideCalculate = beforeUnitSides;
    _delayBeforeEachSideCalculate = eachSide;
    _delayAfterCalculated = afterCalculated;
}

// Both sets record what has already fired in one resolution. They must be empty before the next
// one, or a death ability or strike charm would count as already used.
void TerrainManager::ClearCombatResolutionSets()
{
    _resolvedDeathAbilitiesThisCombat.clear();
    _resolvedAttackerCharmThisCombat.clear();
}

// Shows nothing when there is no battle manager or the board has no definition for the type, so
// callers need not check either.
void TerrainManager::ShowLocationPopup(TerrainType type, UnitType faction)
{
    auto* manager = _viraDuravoGameManager.Get();
    const TerrainData* location = DefinitionOf(type);
    if (manager != nullptr && location != nullptr) {
        manager->NotifyAbility(faction, TERRAIN_PORTRAIT_FOLDER + location->ImagePortraitPath, location->Desc,
                               false);
    }
}

// Entry point of a resolution. The sequence runs PreparingCombatTerrain, then CalculateAttack, and
// ends by handing over to the manager's delayed summon step. The running flag is raised before the
// sequence starts, so it already covers the pause before the war cry.
void TerrainManager::SetCombatTerrain(TerrainTile& terrain)
{
    _currentTerrain.Reset(&terrain);
    CalculateAttackRunning = true;
    _combatSequence = StartSequence(PreparingCombatTerrain());
}

// Undoes what a finished resolution would have left clean: the running flag, the actor mark and
// the per-combat sets. It leaves the manager's Combating flag alone, so
// InstantFinishAttackCalculation still passes its guard afterwards and can release the battle.
void TerrainManager::StopCombatSequence()
{
    StopSequence(_combatSequence);
    CalculateAttackRunning = false;
    if (TileUnit* actor = _lastTileUnitPlayed.Get()) {
        actor->IsActor = false;
    }
    ClearCombatResolutionSets();
}

// Marks the deployed unit as actor, waits, re-evaluates the traits and fires the war cry if one is
// due. Each path ends in CalculateAttack, even with no unit on the tile, because that is where the
// summon step starts and the combat gets its ending.
engine::Sequence TerrainManager::PreparingCombatTerrain()
{
    TerrainTile* tile = _currentTerrain.Get();
    TileUnit* unit = tile == nullptr ? nullptr : tile->Unit();
    if (unit == nullptr) {
        engine::Log::Warning("[CalculateAttack] the combat tile has no unit");
        co_await CalculateAttack();
        co_return;
    }
    // The tile is dominated before the wait, so the trait check and the popups below already see
    // the new owner.
    tile->CurrentFaction = unit->UnitFaction();
    _lastTileUnitPlayed.Reset(unit);
    unit->IsActor = true;
    co_await engine::WaitSeconds(_delayBeforeWarCry, engine::Clock::Scaled);

    // Traits are settled before the war cry, so its effect is worked out on the board as it stands
    // with the new unit in place.
    TraitCheck();
    // The tile and unit are fetched again because either may have gone during the wait; the
    // pointers taken before it must not be used past this point.
    tile = _currentTerrain.Get();
    unit = _lastTileUnitPlayed.Get();
    bool treeFound = false;
    if (tile != nullptr) {
        for (TerrainTile* neighbour : tile->ConnectedTerrains()) {
            // A neighbouring HangmanTree silences the war cry. The loop does not stop at the first
            // one, so two such neighbours show two popups.
            if (neighbour->Data().Type == TerrainType::HangmanTree) {
                ShowLocationPopup(TerrainType::HangmanTree, tile->CurrentFaction);
                treeFound = true;
            }
        }
    }
    if (treeFound || unit == nullptr || unit->GetCurrentEffectData().Type != EffectType::WarCry) {
        co_await CalculateAttack();
        co_return;
    }
    ExecuteWarCry(*unit);
    // The war cry can remove its own unit, for instance by a retreat, so the Ref is asked again
    // instead of reusing the pointer.
    if (TileUnit* still = _lastTileUnitPlayed.Get()) {
        still->UpdateUnitParameter(false);
    }
    co_await engine::WaitSeconds(_delayBeforeUnitSideCalculate, engine::Clock::Scaled);
    co_await CalculateAttack();
}

// Runs the attack resolution and then always moves on to the summon step. An error derived from
// std::exception cuts the resolution short but is only logged, and the lines after the catch still
// run, so the battle does not hang on it.
engine::Sequence TerrainManager::CalculateAttack()
{
    CalculateAttackRunning = true;
    try {
        co_await CalculateAttackCore();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[CalculateAttack] exception: ") + error.what() + "\n" +
                             "(no stack trace)");
    }
    CalculateAttackRunning = false;
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->StartDelaySummon(1, nullptr);
    } else {
        InstantFinishAttackCalculation();
    }
}

engine::Sequence TerrainManager::CalculateAttackCore()
{
    // The resolution object lives in this coroutine's frame, so it stays alive across all the
    // pauses of Run().
    AttackResolution resolution(*this);
    co_await resolution.Run();
}

void TerrainManager::InstantFinishAttackCalculation()
{
    auto* manager = _viraDuravoGameManager.Get();
    // With both flags down there is nothing to release. Since they are cleared just below, a
    // second call returns here and the finished event is not raised twice.
    if (manager == nullptr || (!manager->Combating && !manager->IsSummoning)) {
        return;
    }
    manager->IsSummoning = false;
    manager->Combating = false;
    // Against the bot, the button comes back only on turn index 0. Without the bot, it comes back
    // for whichever side is playing.
    if (manager->CurrentPlayerTurnIndex() == 0 || !manager->PlayWithAI) {
        manager->ToggleEndTurnButton(true);
    }
    for (TileUnit* unit : GetAllUnitInBattleField()) {
        unit->UpdateUnitParameter(true);
    }
    // Raised last, so listeners find the flags cleared and the units refreshed.
    OnCalculateAttackFinished.Raise();
}

// Resolves the war cry in one go, without pauses: a HangmanTree check, a count of allies, a
// possible change of time, the multiplier, then one branch per target type. It does not depend on
// the combat sequence, so an item can call it too, and it calls itself when a copied ability is a
// war cry.
void TerrainManager::ExecuteWarCry(TileUnit& warCryUnit)
{
    engine::Ref<TileUnit> self(&warCryUnit);
    auto* manager = _viraDuravoGameManager.Get();
    TerrainTile* tile = warCryUnit.CurrentTerrain();
    const UnitType faction = warCryUnit.UnitFaction();
    // PreparingCombatTerrain checks for the tree as well, but a war cry fired again by other means
    // arrives here directly and has to be stopped too.
    if (tile != nullptr && tile->GetLocationEffect(TerrainType::HangmanTree)) {
        ShowLocationPopup(TerrainType::HangmanTree, faction);
        return;
    }
    // Counted before any effect lands, leaving out buildings and the unit itself. An ally counts
    // as having no ability when its effect has no target type.
    int nonAbilityAllies = 0;
    int blessedAllies = 0;
    for (TileUnit* unit : GetAllUnitInBattleField()) {
        if (unit == &warCryUnit || unit->IsBuilding || unit->UnitFaction() != faction) {
            continue;
        }
        nonAbilityAllies += unit->GetCurrentEffectData().TargetType == EffectTargetType::None ? 1 : 0;
        blessedAllies += unit->IsBlessed() ? 1 : 0;
    }
    // Taken as a copy, because AbiCopy below replaces the unit's ability while this one is still
    // being resolved.
    const EffectData fx = warCryUnit.GetCurrentEffectData();
    if (fx.Type != EffectType::WarCry) {
        return;
    }
    warCryUnit.ShowWarCry();
    // The time changes before it is read below, so an effect that both sets the night and doubles
    // at night gets its doubling.
    if (manager != nullptr && fx.Result == EffectResult::SetDay) {
        manager->InstantChangeTime(GameTime::Midday);
    } else if (manager != nullptr && fx.Result == EffectResult::SetNight) {
        manager->InstantChangeTime(GameTime::Midnight);
    }
    const GameTime now = manager == nullptr ? GameTime::Morning : manager->CurrentGameTime();
    // Multiplier for the main value. DoubleAtNight gives 2 at night and 1 by day, DoubleAtDay the
    // reverse. TagTeam uses the team count itself, so 3 triples the value and 0 cancels it.
    int m = 1;
    if (fx.SpecialEffectCondition == SpecialEffectCondition::DoubleAtNight) {
        m = IsDay(now) ? 1 : 2;
    } else if (fx.SpecialEffectCondition == SpecialEffectCondition::DoubleAtDay) {
        m = IsDay(now) ? 2 : 1;
    } else if (fx.SpecialEffectCondition == SpecialEffectCondition::TagTeam) {
        m = warCryUnit.TeamUpCount;
    }
    const int v = fx.Value;
    const int sv = fx.SubValue;
    // Damage as a positive amount, with only the main value multiplied: v = -2, sv = -1 and m = 2
    // give 1 + 2 * 2 = 5.
    const int damage = std::abs(sv) + m * std::abs(v);
    // Any other faction counts as an enemy, not just the opposing side.
    const auto isEnemy = [faction](const TileUnit& unit) { return unit.UnitFaction() != faction; };
    const auto adjacent = [tile] {
        std::vector<engine::Ref<TileUnit>> units;
        if (tile != nullptr) {
            for (TileUnit* unit : tile->GetAllAdjacentUnit()) {
                units.emplace_back(unit);
            }
        }
        return units;
    };
    // Each Ref is resolved just before its hit, so a unit removed by an earlier hit in the same
    // pass is skipped.
    const auto damageAll = [](const std::vector<engine::Ref<TileUnit>>& units, int amount, bool burst) {
        for (const auto& ref : units) {
            if (TileUnit* unit = ref.Get()) {
                if (burst) {
                    unit->ShowEffect(UnitEffect::Burst, true);
                }
                unit->ModifyDamageToken(amount, true);
            }
        }
    };
    const auto enemiesOnBoard = [&] {
        return UnitsWhere(*this, [&](const TileUnit& unit) { return !unit.IsBuilding && isEnemy(unit); });
    };
    // The summoned unit takes the summoner's faction and is told whether the summoner is blessed.
    // Without a manager nothing is summoned.
    const auto summonOn = [&](TerrainTile& target, int code) {
        if (manager != nullptr) {
            manager->Summon({.Faction = faction,
                             .Code = code,
                             .Tile = &target,
                             .SummonerIsBlessing = warCryUnit.IsBlessed()},
                            nullptr);
        }
    };

    switch (fx.TargetType) {
    case EffectTargetType::Self: {
        const int per = fx.SpecialEffectCondition == SpecialEffectCondition::perNonAbiAlly ? nonAbilityAllies
                        : fx.SpecialEffectCondition == SpecialEffectCondition::PerBlessedAlly ? blessedAllies
                                                                                              : 1;
        const bool counted = fx.SpecialEffectCondition == SpecialEffectCondition::perNonAbiAlly ||
                             fx.SpecialEffectCondition == SpecialEffectCondition::PerBlessedAlly;
        if (fx.Result == EffectResult::HP) {
            warCryUnit.ChangeUnitParameter(v * m * per, 0, false);
        } else if (fx.Result == EffectResult::ATK) {
            warCryUnit.ChangeUnitParameter(0, v * m * per, false);
        } else if (fx.Result == EffectResult::HP_ATK) {
            // A perNonAbiAlly effect gives only the counted bonus, so no such allies means no
            // gain. PerBlessedAlly adds the base once more: v = 1, sv = 1, m = 1 and two blessed
            // allies give +2/+2, then +1/+1. Other conditions give the base alone.
            if (counted) {
                warCryUnit.ChangeUnitParameter(v * m * per, sv * m * per, false);
            }
            if (!counted || fx.SpecialEffectCondition == SpecialEffectCondition::PerBlessedAlly) {
                warCryUnit.ChangeUnitParameter(v * m, sv * m, false);
            }
        }
        break;
    }
    case EffectTargetType::Player:
        if (manager != nullptr && fx.Result == EffectResult::BlessingPoint) {
            warCryUnit.ShowEffect(UnitEffect::BlessingPointGained, true);
            // The blessing counters are indexed by the faction's number less one.
            if (auto* bless = manager->PlayerBlessCountAt(static_cast<int>(faction) - 1)) {
                bless->SetValue(bless->Value() + v * m);
            }
        } else if (manager != nullptr && fx.Result == EffectResult::Draw) {
            // The number of cards is v alone; the multiplier does not apply to draws.
            for (int i = 0; i < v; ++i) {
                manager->FactionDrawCard(faction);
            }
        }
        break;
    case EffectTargetType::AllAdjacent:
    case EffectTargetType::AllyAdjacent:
        if (fx.Result == EffectResult::Retreat) {
            // AllAdjacent sends back both sides and passes each unit's own faction to Retreat,
            // while AllyAdjacent takes only own units and passes None.
            const bool all = fx.TargetType == EffectTargetType::AllAdjacent;
            for (const auto& ref : adjacent()) {
                TileUnit* unit = ref.Get();
                if (unit != nullptr && (all || unit->UnitFaction() == faction)) {
                    unit->Retreat(false, all ? unit->UnitFaction() : UnitType::None);
                }
            }
        }
        break;
    case EffectTargetType::EnemyAdjacent: {
        auto units = adjacent();
        // Buildings are not filtered out here, unlike in the board-wide enemy branches.
        std::erase_if(units, [&](const auto& ref) { return ref.Get() == nullptr || !isEnemy(*ref.Get()); });
        if (fx.Result == EffectResult::HP && v < 0) {
            damageAll(units, damage, false);
        } else if (fx.Result == EffectResult::ATK) {
            for (const auto& ref : units) {
                if (TileUnit* unit = ref.Get()) {
                    // The multiplier applies to v only: sv = 0, v = -1 and m = 2 change the attack
                    // by -2.
                    unit->ChangeUnitParameter(0, sv + m * v, false);
                }
            }
        }
        break;
    }
    case EffectTargetType::Allies: {
        const bool plainOnly = fx.SpecialEffectCondition == SpecialEffectCondition::NonAbiAlly;
        // The war cry's own unit is on the board and passes this filter, so it shares in the
        // effect. With NonAbiAlly it drops out, since its effect type is WarCry.
        auto units = UnitsWhere(*this, [&](TileUnit& unit) {
            return !unit.IsBuilding && unit.UnitFaction() == faction &&
                   (!plainOnly || unit.GetCurrentEffectData().Type == EffectType::None);
        });
        if (fx.Result == EffectResult::HP && v < 0) {
            damageAll(units, damage, false);
        } else {
            for (const auto& ref : units) {
                if (TileUnit* unit = ref.Get(); unit != nullptr && fx.Result == EffectResult::HP) {
                    unit->ChangeUnitParameter(std::abs(v), 0, false);
                } else if (unit != nullptr && fx.Result == EffectResult::ATK) {
                    unit->ChangeUnitParameter(0, v, false);
                }
            }
        }
        break;
    }
    case EffectTargetType::Enemies: {
        auto units = enemiesOnBoard();
        if (fx.Result == EffectResult::HP && v < 0) {
            damageAll(units, damage, true);
        } else {
            for (const auto& ref : units) {
                if (TileUnit* unit = ref.Get(); unit != nullptr && fx.Result == EffectResult::HP) {
                    unit->ChangeUnitParameter(std::abs(v), 0, false);
                } else if (unit != nullptr && fx.Result == EffectResult::ATK) {
                    unit->ChangeDeBuffStat(0, sv + m * v);
                }
            }
        }
        break;
    }
    case EffectTargetType::LowestATKEnemy:
    case EffectTargetType::HighestHPEnemy:
    case EffectTargetType::HighestATKEnemy: {
        auto units = enemiesOnBoard();
        const bool lowest = fx.TargetType == EffectTargetType::LowestATKEnemy;
        const bool byHp = fx.TargetType == EffectTargetType::HighestHPEnemy;
        // The first pass finds the extreme value and the second drops the units that miss it, so
        // ties are all hit: powers 3, 5 and 3 leave both units with 3 for the lowest.
        int threshold = lowest ? LOWEST_POWER_CAP : 0;
        for (const auto& ref : units) {
            // No effect has run since the list was built, so the Refs are read without a null test
            // in both passes. Any effect added before this point would break that.
            TileUnit& unit = *ref.Get();
            const int value = byHp ? unit.TotalHP() : unit.TotalPower();
            threshold = lowest ? std::min(threshold, value) : std::max(threshold, value);
        }
        std::erase_if(units, [&](const auto& ref) {
            TileUnit* unit = ref.Get();
            const int value = byHp ? unit->TotalHP() : unit->TotalPower();
            return lowest ? value > threshold : value < threshold;
        });
        if (fx.Result == EffectResult::Charm && !byHp) {
            for (const auto& ref : units) {
                if (TileUnit* unit = ref.Get()) {
                    unit->Charmed(faction, false);
                }
            }
        } else if (fx.Result == EffectResult::HP && v < 0) {
            // Against the highest HP, the damage is |v| for each blessing point of the side: v =
            // -2 with 3 points deals 6, and no points deal 0. The two attack-based targets take
            // plain |v|. Neither uses sv or m.
            int bless = 0;
            if (byHp && manager != nullptr) {
                if (const auto* count = manager->PlayerBlessCountAt(static_cast<int>(faction) - 1)) {
                    bless = count->Value();
                }
            }
            damageAll(units, byHp ? std::abs(v) * bless : std::abs(v), true);
        }
        break;
    }
    case EffectTargetType::RandomEnemy:
        if (fx.Result == EffectResult::HP) {
            auto units = enemiesOnBoard();
            if (!units.empty()) {
                // The result is used directly as an index, so Range has to leave out its upper
                // bound.
                const auto pick =
                    static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(units.size())));
                // The sum is formed before the sign is dropped, so opposite signs offset each
                // other: sv = 1, v = -3 and m = 1 deal 2, where the shared damage value would be
                // 4.
                damageAll({units[pick]}, std::abs(sv + m * v), true);
            }
        }
        break;
    case EffectTargetType::RandomAdjacentTile:
    case EffectTargetType::RandomPlayableTile:
        if (fx.Result == EffectResult::SummonOnField || fx.Result == EffectResult::ReviveOnField) {
            const bool playable = fx.TargetType == EffectTargetType::RandomPlayableTile;
            const int code = playable
                                 ? (fx.SpecialEffectCondition == SpecialEffectCondition::Summon_Rock ? -3 : 0)
                                 : SummonCodeFor(fx.Result, fx.SpecialEffectCondition);
            for (int i = 0; i < v; ++i) {
                // The candidates are gathered anew for each summon, so a tile filled by the
                // previous one is no longer offered.
                std::vector<TerrainTile*> candidates;
                const auto pool = playable ? PlayableTile()
                                           : (tile ? tile->ConnectedTerrains() : std::vector<TerrainTile*>{});
                for (TerrainTile* candidate : pool) {
                    // Location tiles are ruled out only for adjacent summons; on the playable
                    // tiles being empty is enough.
                    if (candidate->Unit() == nullptr && (playable || !candidate->IsLocation())) {
                        candidates.push_back(candidate);
                    }
                }
                if (candidates.empty()) {
                    if (manager != nullptr) {
                        manager->ShowNotification("Notification_NoSpace");
                    }
                    // Only this summon is given up; the next round looks for space again and
                    // notifies again if there is none.
                    continue;
                }
                TerrainTile* target = candidates[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(candidates.size())))];
                summonOn(*target, code);
            }
        }
        break;
    case EffectTargetType::AffectedTile:
    case EffectTargetType::AffectedEnemy:
    case EffectTargetType::EmptyEffectedTile: {
        if (tile == nullptr) {
            break;
        }
        const auto& sides = warCryUnit.SideTypes();
        // The index of a side is also the direction of the neighbour it faces. The loop stops at
        // six directions or at the end of a shorter side list.
        for (int d = 0; d < 6 && d < static_cast<int>(sides.size()); ++d) {
            // An effect on an earlier side may have removed the war cry's unit; the Ref then turns
            // empty and the remaining sides do nothing. It is tested first so that the side list
            // is not read after that.
            if (!self || sides[static_cast<std::size_t>(d)] != SideType::EffectedTile) {
                continue;
            }
            TerrainTile* neighbour = tile->Neighbour(d);
            if (neighbour == nullptr) {
                continue;
            }
            if (fx.TargetType == EffectTargetType::EmptyEffectedTile) {
                if (fx.Result == EffectResult::SummonOnField && neighbour->IsFreePlain()) {
                    const int code = SummonCodeFor(fx.Result, fx.SpecialEffectCondition);
                    // Code 0 means the result and condition name no summon, so the tile is left
                    // empty.
                    if (code != 0) {
                        summonOn(*neighbour, code);
                    }
                }
                continue;
            }
            TileUnit* x = neighbour->Unit();
            // Units on a Commanding tile are exempt from all the effects below.
            if (x == nullptr || neighbour->Commanding) {
                continue;
            }
            if (fx.TargetType == EffectTargetType::AffectedEnemy) {
                if (fx.Result == EffectResult::RemoveAbility && isEnemy(*x)) {
                    x->RemoveEffect();
                }
                continue;
            }
            switch (fx.Result) {
            case EffectResult::Destroy: {
                // Stays true for conditions not listed, so a Destroy without one always applies.
                // The comparisons are strict: with EATKLessThanHP, a target of power 3 falls to a
                // unit with 4 HP, while one of power 4 survives.
                bool holds = true;
                switch (fx.SpecialEffectCondition) {
                case SpecialEffectCondition::EATKLessThanHP:
                    holds = x->TotalPower() < warCryUnit.TotalHP();
                    break;
                case SpecialEffectCondition::EATKMoreThanHP:
                    holds = x->TotalPower() > warCryUnit.TotalHP();
                    break;
                case SpecialEffectCondition::LessAtk:
                    holds = x->TotalPower() < warCryUnit.TotalPower();
                    break;
                case SpecialEffectCondition::MoreATK:
                case SpecialEffectCondition::EHPMoreThanATK:
                    holds = x->TotalPower() > warCryUnit.TotalPower();
                    break;
                default:
                    break;
                }
                // There is no faction check, so an own unit on an affected side is destroyed as
                // well. Buildings are spared.
                if (holds && !x->IsBuilding) {
                    x->ModifyDamageToken(DESTROY_DAMAGE, true);
                }
                break;
            }
            case EffectResult::Retreat:
                if (fx.SpecialEffectCondition == SpecialEffectCondition::DestroyIfFail && !x->IsBuilding) {
                    // Whether there is room is judged by the hand of the side that holds the
                    // neighbour tile. A full hand or a unit that cannot retreat turns the retreat
                    // into destruction.
                    const bool full = manager != nullptr && manager->IsHandFull(neighbour->CurrentFaction);
                    if (full || !x->RetreatAble()) {
                        x->ModifyDamageToken(DESTROY_DAMAGE, true);
                    } else {
                        x->Retreat(false, x->UnitFaction());
                    }
                }
                break;
            case EffectResult::SwapHP_ATK:
                x->SwapHP_Attack();
                break;
            case EffectResult::RemoveAbility:
                x->RemoveEffect();
                break;
            case EffectResult::Refine:
                x->ChangeOneSideToPierce();
                break;
            case EffectResult::AbiCopy: {
                if (!x->IsBuilding) {
                    warCryUnit.CopyAbilityOf(*x);
                }
                // Read again after the copy, since fx still holds the old ability. If the target
                // was a building nothing was copied, and this is still the unit's own AbiCopy.
                const EffectData copied = warCryUnit.GetCurrentEffectData();
                if (copied.Result == EffectResult::Taunt) {
                    warCryUnit.ShowEffect(UnitEffect::Taunted, true);
                }
                // The new war cry fires at once, and the return keeps the old loop from running on
                // over the remaining sides. A copied AbiCopy is not fired, as two such units side
                // by side could otherwise call each other's copy without end.
                if (copied.Type == EffectType::WarCry && copied.Result != EffectResult::AbiCopy) {
                    ExecuteWarCry(warCryUnit);
                    return;
                }
                break;
            }
            default:
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Vesk::Gameplay
