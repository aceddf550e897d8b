// The base score of one option and the outcome predicates the other score files read.
// Everything here previews: the unit is imagined on the tile and nothing changes.

#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/Bot/BotStrike.hpp"
#include "engine/core/GameObject.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Definition side i as the unit holds it now: the current side at the position that
// started as position i.
bool PassesDefendTest(const TileUnit& u, int i)
{
    // The side must be Defend both in the definition and now, so a side that only turned into
    // Defend later fails. An index outside the definition gives false.
    const auto& definition = u.Data().Side;
    if (i < 0 || i >= static_cast<int>(definition.size()) || definition[static_cast<std::size_t>(i)] != SideType::Defend) {
        return false;
    }
    const auto& cache = u.CacheSideTypesIndex();
    const auto& sides = u.SideTypes();
    // Entry p of the cache is the starting position of the side that now sits at p. If cache[1] is
    // 0, side 0 has moved to position 1, and sides[1] decides the answer for i = 0.
    for (std::size_t p = 0; p < cache.size() && p < sides.size(); ++p) {
        if (cache[p] == i) {
            return sides[p] == SideType::Defend;
        }
    }
    return false;
}

} // namespace

// Mirrors the six directions for Blue, so one set of direction bonuses serves both factions: 0
// swaps with 5, 1 with 4 and 2 with 3. Applying it twice gives the direction back.
int BotManager::AsRedDirection(int direction) const
{
    return _botFaction == UnitType::Blue ? 5 - direction : direction;
}

// For Blue, a tile with 10 points that lies 6 units from PlayerHQTerrain and 2 from BotHQTerrain
// is worth 10 + 12 - 4 = 18. Other factions, or a missing board, get the stored point unchanged.
int BotManager::TerrainPointOf(const TerrainTile& tile) const
{
    int point = tile.CurrentTerrainPoint;
    const TerrainManager* board = _terrainManager.Get();
    if (_botFaction != UnitType::Blue || board == nullptr) {
        return point;
    }
    // The board counts a tile's point down with its distance to Blue's headquarters;
    // Blue counts it down with the distance to Red's.
    const engine::Vector2 at = tile.GetGameObject().Position();
    auto hqTerm = [&](const TerrainTile* hq) {
        // A missing headquarters adds nothing. The distance loses its fraction before it is
        // doubled, so 3.9 units count 6, not 7.
        return hq == nullptr ? 0 : 2 * static_cast<int>((hq->GetGameObject().Position() - at).Length());
    };
    return point + hqTerm(board->PlayerHQTerrain.Get()) - hqTerm(board->BotHQTerrain.Get());
}

// BerserkImmortal holds at any hour. A PreventDead effect holds only while its AtDay or AtNight
// condition matches the current time, and with another condition it gives false.
bool BotManager::IsPreventDeathActive(TileUnit* unit) const
{
    if (unit == nullptr) {
        return false;
    }
    if (unit->BerserkImmortal) {
        return true;
    }
    const EffectData fx = unit->GetCurrentEffectData();
    if (fx.Result != EffectResult::PreventDead) {
        return false;
    }
    const bool night = IsNight();
    return (fx.SpecialEffectCondition == SpecialEffectCondition::AtDay && !night) ||
           (fx.SpecialEffectCondition == SpecialEffectCondition::AtNight && night);
}

// Caps the previewed damage at what the target can lose: 7 damage on 5 HP counts 5, or 4 when
// death is prevented. A protected target at 1 HP yields 0, so callers treat it as not hit.
int BotManager::GetActualDamageDealt(TileUnit* attackerUnit, TileUnit* targetUnit) const
{
    const TerrainManager* board = _terrainManager.Get();
    if (attackerUnit == nullptr || targetUnit == nullptr || board == nullptr) {
        return 0;
    }
    const int hp = targetUnit->TotalHP();
    if (hp <= 0) {
        return 0;
    }
    const int dmg = board->PreviewAttackDamage(attackerUnit, targetUnit);
    if (dmg <= 0) {
        return 0;
    }
    // A target that cannot die now keeps at least 1 HP.
    return std::min(dmg, IsPreventDeathActive(targetUnit) ? hp - 1 : hp);
}

// Compares the uncapped preview with the target's HP, so damage equal to the HP kills. An active
// death prevention rules the kill out whatever the damage.
bool BotManager::CanSecureKill(TileUnit* attackerUnit, TileUnit* targetUnit) const
{
    const TerrainManager* board = _terrainManager.Get();
    if (attackerUnit == nullptr || targetUnit == nullptr || board == nullptr || IsPreventDeathActive(targetUnit)) {
        return false;
    }
    return board->PreviewAttackDamage(attackerUnit, targetUnit) >= targetUnit->TotalHP();
}

// Compares deploy costs only, and equal costs are not favorable. Whether the attack kills has to
// be settled by the caller first.
bool BotManager::IsFavorableTradeKill(TileUnit* attackerUnit, TileUnit* targetUnit)
{
    return attackerUnit != nullptr && targetUnit != nullptr && attackerUnit->DeployCost() < targetUnit->DeployCost();
}

// The roles swap here: the defender is previewed as the one who strikes. Only a ranged side
// answers a ranged attack and only a melee side a melee one, and the result is capped by the
// attacker's HP.
int BotManager::GetRetaliationDamage(TileUnit* defenderUnit, SideType defenderSideType, TileUnit* attackerUnit,
                                     bool isRangeAttack) const
{
    if (defenderUnit == nullptr || attackerUnit == nullptr || defenderUnit->IsStun) {
        return 0;
    }
    const bool answers = isRangeAttack ? BotStrike::IsRanged(defenderSideType) : BotStrike::IsMelee(defenderSideType);
    return answers ? GetActualDamageDealt(defenderUnit, attackerUnit) : 0;
}

// The parts add up. An uninjured attacker facing 3 damage pays 24 + 20 = 44 with 10 HP, 104 with 4
// HP because it would be left at 1, and 324 with 3 HP and no death prevention.
int BotManager::GetRetaliationRiskPenalty(TileUnit* attackerUnit, TileUnit* defenderUnit, SideType defenderSideType,
                                          bool isRangeAttack) const
{
    if (attackerUnit == nullptr || defenderUnit == nullptr || defenderUnit->IsStun) {
        return 0;
    }
    const int r = GetRetaliationDamage(defenderUnit, defenderSideType, attackerUnit, isRangeAttack);
    if (r <= 0) {
        return 0;
    }
    const int hp = attackerUnit->TotalHP();
    int penalty = 8 * r;
    if (!attackerUnit->Injury()) {
        penalty += 20;
    }
    // With death prevention active the damage is already capped at hp - 1, which still reaches
    // this step but not the next one.
    if (r >= std::max(hp - 1, 1)) {
        penalty += 60;
    }
    if (r >= hp && !IsPreventDeathActive(attackerUnit)) {
        penalty += 220;
    }
    return penalty;
}

// Reads the definition rather than the current sides, so turning the unit or changing a side on
// the field does not alter the answer.
bool BotManager::HasDamageSide(const TileUnit* u)
{
    if (u == nullptr) {
        return false;
    }
    const auto& sides = u->Data().Side;
    return std::any_of(sides.begin(), sides.end(), BotStrike::IsDamage);
}

// Blocked enemies and one on the headquarters count too, unlike in the counts built on
// ForEachRegularTarget.
bool BotManager::HasImmediateAttackOpportunity(TileUnit* u, TerrainTile* t, int f) const
{
    bool found = false;
    if (u != nullptr && t != nullptr) {
        BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) { found = found || IsEnemy(s.Tile->Unit()); });
    }
    return found;
}

bool BotManager::DecisionHitsBlockedDefend(TileUnit* u, TerrainTile* t, int f) const
{
    bool found = false;
    if (u != nullptr && t != nullptr) {
        BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) {
            TileUnit* enemy = s.Tile->Unit();
            // The enemy test must come first, because AnsweringSide gets the dereferenced unit and
            // the tile may be empty.
            found = found || (IsEnemy(enemy) && s.BlockedBy(s.AnsweringSide(*enemy)));
        });
    }
    return found;
}

// Compares tiles, not units, so a strike on the headquarters counts whatever stands there.
bool BotManager::DecisionTargetsPlayerHQ(TileUnit* u, TerrainTile* t, int f) const
{
    const TerrainTile* hq = OpponentHQTile();
    bool found = false;
    if (u != nullptr && t != nullptr && hq != nullptr) {
        BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) { found = found || s.Tile == hq; });
    }
    return found;
}

// Only the side that answers the strike matters. An enemy whose ranged sides point elsewhere does
// not count, while a blocking one is not excluded.
bool BotManager::DecisionTargetsRangedEnemy(TileUnit* u, TerrainTile* t, int f) const
{
    bool found = false;
    if (u != nullptr && t != nullptr) {
        BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) {
            TileUnit* enemy = s.Tile->Unit();
            found = found || (IsEnemy(enemy) && BotStrike::IsRanged(s.AnsweringSide(*enemy)));
        });
    }
    return found;
}

// Regular targets: an enemy on the struck tile, not the headquarters, and not blocked.
template <class F>
void BotManager::ForEachRegularTarget(TileUnit* u, TerrainTile* t, int f, F&& fn) const
{
    if (u == nullptr || t == nullptr) {
        return;
    }
    // Without an opponent headquarters this is null and the tile test below excludes nothing. The
    // callback runs once per strike, so a unit reached by two strikes would be passed twice.
    const TerrainTile* hq = OpponentHQTile();
    BotStrike::ForEach(*u, *t, f, [&](const BotStrike& strike) {
        TileUnit* target = strike.Tile->Unit();
        if (strike.Tile != hq && IsEnemy(target) && !strike.BlockedBy(strike.AnsweringSide(*target))) {
            fn(strike, target);
        }
    });
}

bool BotManager::CanDecisionSecureKill(TileUnit* u, TerrainTile* t, int f) const
{
    return CountDecisionKills(u, t, f) > 0;
}

bool BotManager::CanDecisionDealDamage(TileUnit* u, TerrainTile* t, int f) const
{
    return CountDecisionHitTargets(u, t, f) > 0;
}

// Each strike is judged alone against the target's present HP. Two strikes that only kill together
// do not count as a kill.
int BotManager::CountDecisionKills(TileUnit* u, TerrainTile* t, int f) const
{
    int count = 0;
    ForEachRegularTarget(u, t, f, [&](const BotStrike&, TileUnit* target) { count += CanSecureKill(u, target) ? 1 : 0; });
    return count;
}

// Relies on the capped damage, so a protected target at 1 HP is left out even though the preview
// may be positive.
int BotManager::CountDecisionHitTargets(TileUnit* u, TerrainTile* t, int f) const
{
    int count = 0;
    ForEachRegularTarget(u, t, f, [&](const BotStrike&, TileUnit* target) { count += GetActualDamageDealt(u, target) > 0 ? 1 : 0; });
    return count;
}

int BotManager::CountDecisionHitsOnInjured(TileUnit* u, TerrainTile* t, int f) const
{
    int count = 0;
    ForEachRegularTarget(u, t, f, [&](const BotStrike&, TileUnit* target) { count += target->Injury() && GetActualDamageDealt(u, target) > 0 ? 1 : 0; });
    return count;
}

int BotManager::CountDecisionKillsOnInjured(TileUnit* u, TerrainTile* t, int f) const
{
    int count = 0;
    ForEachRegularTarget(u, t, f, [&](const BotStrike&, TileUnit* target) { count += target->Injury() && CanSecureKill(u, target) ? 1 : 0; });
    return count;
}

// Overkill earns nothing: 7 damage on a 5 HP target plus 2 on a 4 HP target totals 7.
int BotManager::GetDecisionTotalDamageDealt(TileUnit* u, TerrainTile* t, int f) const
{
    int total = 0;
    ForEachRegularTarget(u, t, f, [&](const BotStrike&, TileUnit* target) { total += GetActualDamageDealt(u, target); });
    return total;
}

// Each answer is capped by the unit's HP, but the sum is not: two answers of 5 against a 5 HP unit
// give 10.
int BotManager::GetDecisionTotalRetaliation(TileUnit* u, TerrainTile* t, int f) const
{
    int total = 0;
    ForEachRegularTarget(u, t, f, [&](const BotStrike& strike, TileUnit* target) { total += GetRetaliationDamage(target, strike.AnsweringSide(*target), u, strike.Ranged); });
    return total;
}

// Only targets that lose HP enter the trade, on both sides of it. Dealing 4 and 3 while taking 5
// and 5 with 6 HP scores 7 - 6 = 1. A result of 0 means either no hit or an even trade, and a bad
// trade is negative.
int BotManager::GetDecisionDamageTradeScore(TileUnit* u, TerrainTile* t, int f) const
{
    int dealt = 0;
    int taken = 0;
    bool any = false;
    ForEachRegularTarget(u, t, f, [&](const BotStrike& strike, TileUnit* target) {
        const int b = GetActualDamageDealt(u, target);
        if (b > 0) {
            any = true;
            dealt += b;
            taken += GetRetaliationDamage(target, strike.AnsweringSide(*target), u, strike.Ranged);
        }
    });
    return any ? dealt - std::min(taken, u->TotalHP()) : 0;
}

// Sums the answers of all struck enemies, including those that block, stand on the headquarters or
// would be killed by the strike. With 5 HP, answers of 2 and 3 are enough for true.
bool BotManager::WouldDieToCounter(TileUnit* u, TerrainTile* t, int f) const
{
    if (u == nullptr || t == nullptr || IsPreventDeathActive(u)) {
        return false;
    }
    const int hp = u->TotalHP();
    if (hp <= 0) {
        return false;
    }
    int sum = 0;
    BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) {
        TileUnit* enemy = s.Tile->Unit();
        if (IsEnemy(enemy)) {
            sum += GetRetaliationDamage(enemy, s.AnsweringSide(*enemy), u, s.Ranged);
        }
    });
    return sum >= hp;
}

void BotManager::CollectDecisionKillTargets(TileUnit* u, TerrainTile* t, int f, std::vector<TileUnit*>& result) const
{
    result.clear();
    ForEachRegularTarget(u, t, f, [&](const BotStrike&, TileUnit* target) {
        // The search keeps a unit from being listed twice when several strikes reach it. The
        // earlier clear means old entries vanish even when there is no kill.
        if (CanSecureKill(u, target) && std::find(result.begin(), result.end(), target) == result.end()) {
            result.push_back(target);
        }
    });
}

void BotManager::CalculateDeployDecision(TileUnit* u, TerrainTile* t, int f)
{
    // Resetting first means a null unit or tile leaves a default decision behind instead of the
    // score of the previous option.
    _calculateDeployDecision = DeployDecision{};
    if (u == nullptr || t == nullptr) {
        return;
    }
    const TerrainTile* ownHq = OwnHQTile();
    const TerrainTile* oppHq = OpponentHQTile();
    const EffectData fx = u->GetCurrentEffectData();
    // Cheap units earn up to 5 points and those costing 5 or more earn none. A tile worth 8, a
    // cost of 3 and a burden of 1 give 16 + 2 - 10, plus the base.
    int p = 2 * TerrainPointOf(*t) + std::clamp(5 - u->DeployCost(), 0, 5) - 10 * u->BurdenCost + DEPLOY_BASE_POINT;

    const auto& sides = u->Data().Side;
    const int count = static_cast<int>(sides.size());
    for (int i = 0; i < count; ++i) {
        const SideType side = sides[static_cast<std::size_t>(i)];
        // Side i looks in the facing direction plus i, wrapping at six: facing 4 turns side 3
        // toward direction 1.
        const int d = (f + i) % 6;
        const int o = BotStrike::Opposite(d);
        const int west = AsRedDirection(d);
        TerrainTile* n = t->Neighbour(d);
        if (PassesDefendTest(*u, i)) {
            if (n == nullptr) {
                p -= 10;
            }
            const TerrainTile* back = t->Neighbour(o);
            if (back == nullptr) {
                p -= 10;
            } else {
                // Both bonuses can apply, so an own headquarters with an own unit on it is worth
                // 17 behind a Defend side.
                p += IsOwn(back->Unit()) ? 5 : 0;
                p += back == ownHq ? 12 : 0;
            }
            if (west == 4) {
                p += 3;
                // Adding count - 1 instead of subtracting 1 keeps the index positive for side 0. A
                // Defend side here with Defend on both flanks earns 3 + 1 + 1.
                p += PassesDefendTest(*u, (i + count - 1) % count) ? 1 : 0;
                p += PassesDefendTest(*u, (i + 1) % count) ? 1 : 0;
            }
        }
        if (BotStrike::IsDamage(side)) {
            const BotStrike strike{i, side, d, BotStrike::IsRanged(side) ? t->RangeNeighbour(d) : n,
                                   BotStrike::IsRanged(side)};
            if (TerrainTile* s = strike.Tile) {
                TileUnit* enemy = s->Unit();
                if (IsEnemy(enemy)) {
                    const SideType a = strike.AnsweringSide(*enemy);
                    if (strike.BlockedBy(a)) {
                        p += BLOCKED_ATTACK_BONUS;
                    } else if (s == oppHq) {
                        // A headquarters strike uses the raw preview, with no cap at remaining HP
                        // and no retaliation penalty.
                        p += HQ_ATTACK_SCORE_PER_POWER * _terrainManager->PreviewAttackDamage(u, enemy) + 2;
                    } else {
                        const int m = GetActualDamageDealt(u, enemy);
                        const bool k = CanSecureKill(u, enemy);
                        const bool answers = strike.CanAnswer(a);
                        if (m > 0 && k) {
                            // A kill earns the full 80 if nothing answers or the unit has more HP
                            // than the enemy has power. Otherwise a cheaper unit gets the trade
                            // bonus as well, and a costlier one with power 4 gets only 25.
                            if (!answers || u->TotalHP() > enemy->TotalPower()) {
                                p += 80;
                            } else if (IsFavorableTradeKill(u, enemy)) {
                                p += 80 + FAVORABLE_TRADE_KILL_BONUS;
                            } else {
                                p += 5 * u->TotalPower() + 5;
                            }
                        } else if (m > 0) {
                            // Damage without a kill pays less when the enemy can answer: 3 damage
                            // is worth 20 instead of 24.
                            p += answers ? 5 * m + 5 : 6 * m + 6;
                        }
                        if (enemy->GetCurrentEffectData().Result == EffectResult::Taunt) {
                            p += 120;
                        }
                        // Kills skip the penalty because their risk was already weighed in the
                        // kill branches above.
                        if (!k) {
                            p -= GetRetaliationRiskPenalty(u, enemy, a, strike.Ranged);
                        }
                    }
                    // Applies to blocked and headquarters strikes too, since it stands outside
                    // those branches.
                    p += enemy->Injury() ? 30 : 0;
                } else if (s->IsLocation()) {
                    p -= 5;
                }
                // Given for pointing at an existing tile even when no enemy is there.
                p += west == 4 ? 4 : (west == 3 || west == 5) ? 1 : 0;
            }
        }
        if (side == SideType::EffectedTile && !(fx.Type == EffectType::Trait && fx.TargetType == EffectTargetType::None) &&
            n != nullptr) {
            TileUnit* occupant = n->Unit();
            if (occupant == nullptr) {
                p += n->IsLocation() ? 0 : 2;
            } else {
                p += fx.TargetType == EffectTargetType::AffectedEnemy && IsEnemy(occupant) && n != oppHq ? 15 : 0;
                p += fx.TargetType == EffectTargetType::AffectedAlly && IsOwn(occupant) ? 15 : 0;
            }
        }
        // Checked for every side whatever its type, so each own neighbour faced by a side adds 5.
        if ((fx.SpecialEffectCondition == SpecialEffectCondition::TagTeam ||
             fx.TargetType == EffectTargetType::AllyAdjacent) &&
            n != nullptr && IsOwn(n->Unit())) {
            p += 5;
        }
        if (fx.Type == EffectType::WarCry && n != nullptr && n->Data().Type == TerrainType::HangmanTree) {
            p -= 10;
        }
    }

    const bool night = IsNight();
    if (fx.Type == EffectType::WarCry && fx.Result == EffectResult::SetNight && night) {
        p -= 60;
    }
    if (fx.Type == EffectType::WarCry && fx.Result == EffectResult::SetDay && !night) {
        p -= 60;
    }
    const auto neighbours = t->ConnectedTerrains();
    if (fx.Type == EffectType::WarCry && fx.Result == EffectResult::ReviveOnField) {
        const auto empty = std::count_if(neighbours.begin(), neighbours.end(),
                                         [](const TerrainTile* tile) { return tile->Unit() == nullptr; });
        int dead = 0;
        if (const auto* manager = Manager()) {
            // Piles are indexed from faction value 1. A value of 0 would wrap to a huge index,
            // which the bounds test below turns into no dead units.
            const auto index = static_cast<std::size_t>(_botFaction) - 1;
            const auto& piles = manager->DeathPile();
            dead = index < piles.size() && piles[index] ? piles[index]->Count() : 0;
        }
        // Revival needs both a free tile and a dead unit: 3 empty neighbours and 2 dead units give
        // 140.
        p += 70 * std::min(static_cast<int>(empty), dead);
    }
    if (fx.SpecialEffectCondition == SpecialEffectCondition::TagTeam) {
        // Comes on top of the 5 per side from the loop, but leaves out a unit on the own
        // headquarters.
        p += 5 * static_cast<int>(std::count_if(neighbours.begin(), neighbours.end(), [&](const TerrainTile* tile) {
                 return tile != ownHq && IsOwn(tile->Unit());
             }));
    }
    if (fx.Type == EffectType::Trait && fx.Result == EffectResult::Taunt && ownHq != nullptr &&
        std::find(neighbours.begin(), neighbours.end(), ownHq) != neighbours.end()) {
        p -= 40;
    }
    _calculateDeployDecision.Point = p;
    _calculateDeployDecision.Unit.Reset(u);
    _calculateDeployDecision.Terrain.Reset(t);
    _calculateDeployDecision.Direction = f;
}

} // namespace Vesk::Gameplay
