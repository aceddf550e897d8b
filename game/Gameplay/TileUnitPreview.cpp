// The combat preview of a unit waiting on its tile: what deploying it with its current
// facing would do, in a simplified form of the combat resolution (no critical hits,
// evasion, knockback, kill abilities or what follows a death). Only preview fields,
// animator bools and indicators change.

#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <cstdlib>

namespace Vesk::Gameplay {

namespace {

using Id = engine::anim::ParameterId;

// Builds the forecast in TempChangOnHP, TempChangOnATK and _tempPower and in animator flags.
// UpdateIndicator drives it: it resets the unit, adds the terms from connected locations, the
// effect condition and the war cry, then fixes the attack value and walks the six directions,
// melee first and ranged second. Terms accumulate, so later steps see what earlier ones added and
// the order affects the result. UpdatePlayableVFX stands apart from this path and shows whether
// the unit can be paid for on the current turn.
constexpr int DIRECTIONS = 6;
constexpr int LOWEST_ATTACK_START = 99;
constexpr int WEAKNESS_MULTIPLIER = 3;

// A direction outside the unit's side list reads as None, so callers can loop over all six
// directions without checking the size.
SideType SideAt(const TileUnit& unit, int direction)
{
    const auto& sides = unit.SideTypes();
    return direction >= 0 && direction < static_cast<int>(sides.size())
               ? sides[static_cast<std::size_t>(direction)]
               : SideType::None;
}

// A side strikes in one pass only: attack sides in the melee pass, range sides in the ranged pass.
// The piercing kinds count in both groups, and Defend or EffectedTile in neither.
bool Strikes(SideType side, bool ranged)
{
    return ranged ? side == SideType::Range || side == SideType::PierceRange
                  : side == SideType::Attack || side == SideType::PierceAttack;
}

void Mark(TileUnit& unit, const Id& id, bool on = true)
{
    unit.AnimatorController().SetBool(id, on);
}

// An HP loss the unit would not survive.
void MarkDyingIfSpent(TileUnit& unit)
{
    if (unit.TotalHP() - std::abs(unit.TempChangOnHP) < 1) {
        Mark(unit, TileUnit::DYING);
    }
}

// Adds the HP and attack terms the result names (HP_ATK both).
void AddByResult(TileUnit& unit, EffectResult result, int hp, int atk)
{
    if (result == EffectResult::HP || result == EffectResult::HP_ATK) {
        unit.TempChangOnHP += hp;
    }
    if (result == EffectResult::ATK || result == EffectResult::HP_ATK) {
        unit.TempChangOnATK += atk;
    }
}

// AffectedTile reaches friend and foe alike, while the ally and enemy kinds depend on the two
// factions. Other target types give false.
bool Reaches(const EffectData& fx, const TileUnit& caster, const TileUnit& target)
{
    const bool same = caster.UnitFaction() == target.UnitFaction();
    return fx.TargetType == EffectTargetType::AffectedTile ||
           (fx.TargetType == EffectTargetType::AffectedAlly && same) ||
           (fx.TargetType == EffectTargetType::AffectedEnemy && !same);
}

bool IsSideWrathArmed(const ViraDuravoGameManager* manager, UnitType faction)
{
    if (manager == nullptr) {
        return false;
    }
    const auto& armed = manager->WrathfulExecution();
    // Faction values start at 1 and the list at 0. A faction value of 0 gives -1, which becomes a
    // huge unsigned index and fails the range test below instead of reading before the list.
    const auto index = static_cast<std::size_t>(static_cast<int>(faction) - 1);
    return index < armed.size() && armed[index];
}

// Filters a local list, so the board's own list is untouched. Buildings are left out along with
// the faction's own units, which keeps them out of the war cry targets.
std::vector<TileUnit*> EnemiesOnBoard(const TerrainManager& board, UnitType faction)
{
    auto units = board.GetAllUnitInBattleField();
    std::erase_if(units,
                  [faction](const TileUnit* u) { return u->IsBuilding || u->UnitFaction() == faction; });
    return units;
}

} // namespace

// The reset comes before the tile check, so a unit that is on no tile ends with its preview
// cleared.
void TileUnit::UpdateIndicator()
{
    ClearBoolIndicator();
    TerrainTile* tile = _currentTerrain.Get();
    if (tile == nullptr) {
        return;
    }
    const EffectData fx = GetCurrentEffectData();
    PreviewTargetMarks(*tile);
    PreviewLocationTerms(*tile);
    PreviewConditionTerms(fx, *tile);
    if (auto* board = _terrainManager.Get()) {
        board->CheckTagTeam();
    }
    // A HangmanTree location effect on the tile suppresses the war cry, so its terms are left out
    // altogether.
    if (fx.Type == EffectType::WarCry && !tile->GetLocationEffect(TerrainType::HangmanTree)) {
        PreviewWarCry(fx, *tile);
    }
    // Taken after the location, condition and war cry terms so that the strikes below include
    // them. With a total power of 3 and a change of 2, the strikes start from 5.
    _tempPower = TotalPower() + TempChangOnATK;
    for (const bool ranged : {false, true}) {
        for (int i = 0; i < DIRECTIONS; ++i) {
            PreviewSide(fx, *tile, i, ranged);
        }
    }
    UpdateTempStat();
}

// Marks the tile that each striking side would hit: the adjacent one for melee, the range
// neighbour for ranged. Locations and tiles of our own faction are passed over. A side that does
// not strike clears the mark on both tiles, which removes what an earlier facing left there.
void TileUnit::PreviewTargetMarks(const TerrainTile& tile)
{
    for (int i = 0; i < DIRECTIONS; ++i) {
        const SideType side = SideAt(*this, i);
        TerrainTile* adjacent = tile.Neighbour(i);
        TerrainTile* range = tile.RangeNeighbour(i);
        const bool melee = side == SideType::Attack || side == SideType::PierceAttack;
        if (melee || side == SideType::Range || side == SideType::PierceRange) {
            TerrainTile* target = melee ? adjacent : range;
            if (target != nullptr && !target->IsLocation() && target->CurrentFaction != _unitFaction) {
                target->SetIndicatorState(IS_TARGET, true, 0.0f);
            }
            continue;
        }
        for (TerrainTile* other : {adjacent, range}) {
            if (other != nullptr) {
                other->SetIndicatorState(IS_TARGET, false, 0.0f);
            }
        }
    }
}

// Terms add up over the connected tiles. Next to one TrainingArea and one ThornPath, attack
// changes by +1 and HP by +1 - 1 = 0.
void TileUnit::PreviewLocationTerms(const TerrainTile& tile)
{
    for (const TerrainTile* location : tile.ConnectedTerrains()) {
        switch (location->Data().Type) {
        case TerrainType::TrainingArea:
            ++TempChangOnATK;
            ++TempChangOnHP;
            break;
        case TerrainType::ThornPath:
            --TempChangOnHP;
            break;
        case TerrainType::TangleVines:
            --TempChangOnATK;
            break;
        case TerrainType::Colosseum:
            TempChangOnATK += 2;
            break;
        default:
            break;
        }
    }
}

// Also sets TeamUpCount for TagTeam, which the war cry may use as its multiplier, so it has to run
// before PreviewWarCry.
void TileUnit::PreviewConditionTerms(const EffectData& fx, const TerrainTile& tile)
{
    const int v = fx.Value;
    const int s = fx.SubValue;
    switch (fx.SpecialEffectCondition) {
    case SpecialEffectCondition::Solitary:
        IsSolitary = tile.GetAllyAdjacentUnit(_unitFaction).empty();
        if (IsSolitary) {
            // For HP_ATK the HP part uses Value and the attack part SubValue; a single-stat result
            // uses Value.
            AddByResult(*this, fx.Result, v, fx.Result == EffectResult::HP_ATK ? s : v);
        }
        break;
    case SpecialEffectCondition::NonAbiAlly: {
        const auto* board = _terrainManager.Get();
        // A missing board gives an empty list, so the loop does nothing.
        for (TileUnit* ally : board == nullptr ? std::vector<TileUnit*>{} : board->GetAllAlly(_unitFaction)) {
            if (ally->GetCurrentEffectData().Type != EffectType::None) {
                continue;
            }
            Mark(*ally, CASTING);
            if (fx.Result == EffectResult::ATK || fx.Result == EffectResult::HP_ATK) {
                ally->TempChangOnATK += fx.Result == EffectResult::ATK ? v : s;
            }
            ally->UpdateTempStat();
        }
        break;
    }
    case SpecialEffectCondition::TagTeam: {
        const auto allies = tile.GetAllyAdjacentUnit(_unitFaction);
        TeamUpCount = static_cast<int>(
            std::count_if(allies.begin(), allies.end(), [](const TileUnit* u) { return !u->IsBuilding; }));
        // For other target types the count of allies is all that is needed here, and no neighbour
        // is changed.
        if (fx.TargetType != EffectTargetType::EnemyAdjacent &&
            fx.TargetType != EffectTargetType::AllAdjacent) {
            break;
        }
        // SubValue is the fixed part and Value the part per ally: with SubValue -1, Value -1 and
        // two allies, the term is -1 + -1 * 2 = -3 for each neighbour.
        const int term = s + v * TeamUpCount;
        const auto neighbours = fx.TargetType == EffectTargetType::EnemyAdjacent
                                    ? tile.GetEnemyAdjacentUnit(_unitFaction)
                                    : tile.GetAllAdjacentUnit();
        for (TileUnit* neighbour : neighbours) {
            AddByResult(*neighbour, fx.Result, term, term);
            Mark(*neighbour, CASTING);
            MarkDyingIfSpent(*neighbour);
        }
        break;
    }
    default:
        break;
    }
}

void TileUnit::PreviewWarCry(const EffectData& fx, const TerrainTile& tile)
{
    const auto* manager = _viraDuravoGameManager.Get();
    const auto* board = _terrainManager.Get();
    if (manager == nullptr || board == nullptr) {
        return;
    }
    const bool day = manager->IsCurrentTimeDaytime();
    const auto condition = fx.SpecialEffectCondition;
    // The multiplier is 2 when the time of day matches the condition, the number of adjacent
    // allies for TagTeam, and otherwise 1. TagTeam with no ally gives 0, so a war cry on the unit
    // itself then adds nothing.
    const int k = (condition == SpecialEffectCondition::DoubleAtDay && day) ||
                          (condition == SpecialEffectCondition::DoubleAtNight && !day)
                      ? 2
                  : condition == SpecialEffectCondition::TagTeam ? TeamUpCount
                                                                 : 1;
    const int v = fx.Value;
    const auto hpLoss = [&](TileUnit& enemy, int amount) {
        Mark(enemy, CASTING);
        // Only a negative Value changes HP in the preview; with any other the enemy is still
        // marked as affected.
        if (v < 0) {
            enemy.TempChangOnHP += amount;
        }
        MarkDyingIfSpent(enemy);
        enemy.UpdateTempStat();
    };
    // The enemies whose total stat passes the test.
    const auto eachEnemy = [&](auto&& stat, auto&& picked) {
        for (TileUnit* enemy : EnemiesOnBoard(*board, _unitFaction)) {
            if (!picked(stat(*enemy))) {
                continue;
            }
            if (fx.Result == EffectResult::Charm) {
                Mark(*enemy, CASTING);
            } else if (fx.Result == EffectResult::HP) {
                hpLoss(*enemy, condition == SpecialEffectCondition::perBP ? v * SideBlessCount() : v);
            }
        }
    };

    switch (fx.TargetType) {
    case EffectTargetType::Self: {
        int plain = 0;
        int blessed = 0;
        for (TileUnit* ally : board->GetAllAlly(_unitFaction)) {
            if (ally != this) {
                plain += ally->GetCurrentEffectData().TargetType == EffectTargetType::None ? 1 : 0;
                blessed += ally->Data().EvoToID == 0 ? 1 : 0;
            }
        }
        // Per-ally conditions multiply by the number of matching allies, this unit excluded. With
        // PerBlessedAlly, three matches and a Value of 2, n is 3 and the term is 6.
        const int n = condition == SpecialEffectCondition::PerBlessedAlly  ? blessed * k
                      : condition == SpecialEffectCondition::perNonAbiAlly ? plain * k
                                                                           : k;
        AddByResult(*this, fx.Result, n * v, fx.Result == EffectResult::HP_ATK ? n * fx.SubValue : n * v);
        break;
    }
    case EffectTargetType::Enemies:
        for (TileUnit* enemy : EnemiesOnBoard(*board, _unitFaction)) {
            Mark(*enemy, CASTING);
            if (fx.Result == EffectResult::HP && v < 0) {
                enemy->TempChangOnHP += v * k;
                enemy->UpdateTempStat();
                MarkDyingIfSpent(*enemy);
            } else if (fx.Result == EffectResult::ATK && v < 0) {
                enemy->TempChangOnATK += v;
                enemy->UpdateTempStat();
            }
        }
        break;
    case EffectTargetType::LowestATKEnemy: {
        int lowest = LOWEST_ATTACK_START;
        for (TileUnit* enemy : EnemiesOnBoard(*board, _unitFaction)) {
            // Finds the minimum first and picks in a second pass, so ties are all chosen: with
            // powers 4, 2 and 2, both units at 2 are affected.
            lowest = std::min(lowest, enemy->TotalPower());
        }
        eachEnemy([](TileUnit& u) { return u.TotalPower(); }, [lowest](int a) { return a <= lowest; });
        break;
    }
    case EffectTargetType::HighestHPEnemy:
    case EffectTargetType::HighestATKEnemy: {
        // Both cases share the same two passes and differ in the stat they read. Ties are again
        // all chosen.
        const bool byHp = fx.TargetType == EffectTargetType::HighestHPEnemy;
        const auto stat = [byHp](TileUnit& u) { return byHp ? u.TotalHP() : u.TotalPower(); };
        int highest = 0;
        for (TileUnit* enemy : EnemiesOnBoard(*board, _unitFaction)) {
            highest = std::max(highest, stat(*enemy));
        }
        eachEnemy(stat, [highest](int x) { return x >= highest; });
        break;
    }
    case EffectTargetType::AllyAdjacent:
        for (TileUnit* ally : tile.GetAllyAdjacentUnit(_unitFaction)) {
            Mark(*ally, CASTING);
        }
        break;
    default:
        break;
    }
}

// Previews one direction in one pass. The side's own marks are set first and the strike follows,
// because a blocked strike takes back the attacking mark set here.
void TileUnit::PreviewSide(const EffectData& fx, const TerrainTile& tile, int i, bool ranged)
{
    TerrainTile* target = ranged ? tile.RangeNeighbour(i) : tile.Neighbour(i);
    const SideType side = SideAt(*this, i);
    if (target == nullptr) {
        return;
    }
    TileUnit* u = target->Unit();
    // An effect meant for empty tiles has no unit to mark, so the tile itself is lit, and this
    // must happen before the return for a missing unit.
    if (!ranged && u == nullptr && fx.TargetType == EffectTargetType::EmptyEffectedTile &&
        side == SideType::EffectedTile) {
        target->SetIndicatorState(IS_CAST, true, 0.0f);
    }
    if (u == nullptr) {
        return;
    }
    const bool enemy = u->UnitFaction() != _unitFaction;
    if (side == SideType::None || (!ranged && side == SideType::Defend)) {
        IndicatorBool(i, false);
    } else if (Strikes(side, ranged) && enemy) {
        IndicatorBool(i, true);
        Mark(*u, ATTACKING);
    } else if (!ranged && side == SideType::EffectedTile) {
        PreviewEffectedTile(fx, *u, i);
    }
    // The side that meets ours is the one the other unit has in the opposite direction. It decides
    // whether a strike is blocked, answered or lands on a bare side.
    const int b = ViraDuravoGameManager::CheckOppositeDirection(i);
    const SideType back = SideAt(*u, b);
    if (enemy && Strikes(side, ranged)) {
        PreviewStrike(*u, b, back, side == (ranged ? SideType::PierceRange : SideType::PierceAttack), ranged);
    }
    // The neighbour's own effect may reach this unit through the shared edge, so this unit is
    // marked as affected too.
    if (!ranged && back == SideType::EffectedTile && Reaches(u->GetCurrentEffectData(), *u, *this)) {
        Mark(*this, CASTING);
    }
    u->UpdateTempStat();
}

// AffectedTile effects are handled first and return, because Reaches would also accept them below.
// The remaining kinds are marked only if the faction fits.
void TileUnit::PreviewEffectedTile(const EffectData& fx, TileUnit& u, int i)
{
    if (fx.TargetType == EffectTargetType::AffectedTile) {
        IndicatorBool(i, true);
        Mark(u, CASTING);
        const auto condition = fx.SpecialEffectCondition;
        const auto* manager = _viraDuravoGameManager.Get();
        if (fx.Result == EffectResult::Retreat && condition == SpecialEffectCondition::DestroyIfFail) {
            // The retreat fails, and so destroys the unit, when its hand is full or it is stunned
            // or was charmed.
            const bool full = manager != nullptr && manager->IsHandFull(u.UnitFaction());
            if (!u.IsBuilding && (full || u.IsStun || u.WasCharmed())) {
                Mark(u, DYING);
            }
        } else if (fx.Result == EffectResult::Destroy && !u.IsBuilding) {
            // Both comparisons are strict, so equal power is spared: with our power at 3, LessAtk
            // kills a unit at 2, MoreATK one at 4, and neither one at 3. Without such a condition
            // the unit is marked in any case.
            const bool kills = condition == SpecialEffectCondition::LessAtk   ? u.TotalPower() < TotalPower()
                               : condition == SpecialEffectCondition::MoreATK ? TotalPower() < u.TotalPower()
                                                                              : true;
            if (kills) {
                Mark(u, DYING);
            }
        } else if (fx.Result == EffectResult::SwapHP_ATK) {
            u.PreviewSwapHP_Attack();
        }
        return;
    }
    if (Reaches(fx, *this, u)) {
        IndicatorBool(i, true);
        Mark(u, CASTING);
        if (fx.Result == EffectResult::SwapHP_ATK) {
            u.PreviewSwapHP_Attack();
        }
    }
}

// Adds the bonus terms, then settles the damage by the side that faces the strike, and last
// applies it to the struck unit. The damage starts from _tempPower, which UpdateIndicator must
// have set beforehand.
void TileUnit::PreviewStrike(TileUnit& u, int b, SideType back, bool pierce, bool ranged)
{
    if (IsSideWrathArmed(_viraDuravoGameManager.Get(), _unitFaction) && !u.IsBuilding) {
        _tempPower = u.TotalHP();
        Mark(u, DYING);
    }
    const int p = _tempPower;
    // A defending side cancels these two terms even against a piercing strike; the two that follow
    // apply whether or not the side defends.
    if (back != SideType::Defend) {
        if (u.IsFullHP() && !u.IsBuilding) {
            u.TempChangOnHP -= SinParam(SinAbility::DominantForce);
        }
        if (!u.Injury() && _injury) {
            u.TempChangOnHP -= SinParam(SinAbility::UnhealthyMind);
        }
    }
    if (u.TotalPower() < TotalPower()) {
        u.TempChangOnHP -= SinParam(SinAbility::OverpoweringPresence);
    }
    if (u.IsBuilding) {
        u.TempChangOnHP -= SinParam(SinAbility::RelentlessStrike);
    }

    int damage = p;
    if (back == SideType::Defend) {
        u.IndicatorBool(b, true);
        // A block replaces the attacking mark with the blocking one and brings the damage to 0. A
        // piercing strike lights the defending side but keeps its full damage.
        if (!pierce) {
            Mark(u, ATTACKING, false);
            Mark(u, BLOCKING);
            damage = 0;
        }
    } else if (Strikes(back, ranged)) {
        Mark(*this, ATTACKING);
        // The counter-strike's sin terms are the real strike's, with the struck unit striking back.
        bool wrath = false;
        const auto* board = _terrainManager.Get();
        TempChangOnHP -= board == nullptr ? 0 : board->CalculateSinBonusDamage(u, *this, wrath);
        if (wrath) {
            Mark(*this, DYING);
        }
        // Tested before the counter-strike is subtracted, with the losses from earlier directions
        // already in TempChangOnHP. If TotalHP() gives 5, the change so far is -2 and the other
        // unit's power is 3, then 3 >= 3 marks this unit as dying.
        if (u.TotalPower() >= TotalHP() + TempChangOnHP) {
            Mark(*this, DYING);
        }
        TempChangOnHP -= u.TotalPower();
        u.IndicatorBool(b, true);
    } else if (back == SideType::None && !u.IsBuilding &&
               GetCurrentEffectData().SpecialEffectCondition == SpecialEffectCondition::WeaknessExploit) {
        // Triples the strike against a bare side, so a power of 2 deals 6. Buildings are excluded
        // and take the plain damage.
        damage = WEAKNESS_MULTIPLIER * p;
    }
    if (damage >= u.TotalHP()) {
        Mark(u, DYING);
    }
    u.TempChangOnHP -= damage;
}

// A dead unit loses its playable mark and nothing else is evaluated. Factions other than Blue and
// Red keep their flags, as does a building on its own side's turn.
void TileUnit::UpdatePlayableVFX()
{
    if (_isDeath) {
        _animator.SetBool(IS_PLAYABLE, false);
        return;
    }
    const EffectData fx = GetCurrentEffectData();
    if (fx.Type == EffectType::Trait && fx.TargetType == EffectTargetType::Self) {
        UpdateUnitParameter(false);
    }
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    const int turn = manager->CurrentPlayerTurnIndex();
    const bool blue = _unitFaction == UnitType::Blue;
    const bool red = _unitFaction == UnitType::Red;
    if ((blue && turn == 1) || (red && turn == 0)) {
        _animator.SetBool(IS_PLAYABLE, false);
        // On the opponent's turn the unplayable look is for cards that are on no tile; units on
        // the board show neither mark.
        _animator.SetBool(IS_UNPLAYABLE, _currentTerrain.Get() == nullptr);
    } else if (!IsBuilding && ((blue && turn == 0) || (red && turn == 1))) {
        const auto* points = manager->CurrentPlayerCommandPointAt(SideListIndex());
        // The two flags are set as opposites, so exactly one is on, and points equal to the cost
        // count as affordable.
        const bool affordable = points != nullptr && DeployCost() <= points->Value();
        _animator.SetBool(IS_UNPLAYABLE, !affordable);
        _animator.SetBool(IS_PLAYABLE, affordable);
    }
}

} // namespace Vesk::Gameplay
