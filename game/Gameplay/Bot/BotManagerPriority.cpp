// The priority modifiers: the base score of an option becomes the score the bot
// chooses on. The tier switches groups of rules on.

#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/Bot/BotStrike.hpp"
#include "game/Gameplay/TerrainManager.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Vesk::Gameplay {

namespace {

bool IsAny(TerrainType type, std::initializer_list<TerrainType> group)
{
    return std::find(group.begin(), group.end(), type) != group.end();
}

} // namespace

// Adds the previewed damage once for each strike that lands on the headquarters tile: two strikes
// previewed at 3 give 6. Without a unit on that tile the result is 0.
int BotManager::GetDecisionHQDamage(TileUnit* u, TerrainTile* t, int f) const
{
    TerrainTile* hq = OpponentHQTile();
    TileUnit* hqUnit = hq == nullptr ? nullptr : hq->Unit();
    if (u == nullptr || t == nullptr || hqUnit == nullptr) {
        return 0;
    }
    int total = 0;
    BotStrike::ForEach(*u, *t, f, [&](const BotStrike& s) {
        total += s.Tile == hq ? _terrainManager->PreviewAttackDamage(u, hqUnit) : 0;
    });
    return total;
}

// Rewards closeness for units that could deal damage but have no target from this spot; an option
// that attacks gets 0. The score falls with distance and stops at ADVANCE_MIN, which is also the
// answer when there is no headquarters to measure from.
int BotManager::GetDecisionAdvanceScore(TileUnit* u, TerrainTile* t, int f) const
{
    if (!HasDamageSide(u) || t == nullptr || HasImmediateAttackOpportunity(u, t, f)) {
        return 0;
    }
    const TerrainTile* hq = OpponentHQTile();
    if (hq == nullptr) {
        return ADVANCE_MIN;
    }
    return std::max(ADVANCE_BASE - ADVANCE_PROXIMITY_WEIGHT * Distance(hq, t), ADVANCE_MIN);
}

// Adds up a bonus for standing beside the own headquarters and one or two for each Defend side, so
// a unit with several such sides can collect repeatedly.
int BotManager::GetDecisionDefenseScore(TileUnit* u, TerrainTile* t, int f) const
{
    const TerrainTile* ownHq = OwnHQTile();
    if (u == nullptr || t == nullptr || ownHq == nullptr) {
        return 0;
    }
    int score = 0;
    const auto neighbours = t->ConnectedTerrains();
    if (std::find(neighbours.begin(), neighbours.end(), ownHq) != neighbours.end()) {
        score += DEFENSE_ADJACENT_HQ_BONUS;
    }
    const auto& sides = u->Data().Side;
    for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
        if (sides[static_cast<std::size_t>(i)] != SideType::Defend) {
            continue;
        }
        // Turns a side index into a board direction by adding the facing: side 3 at facing 4
        // points to 7 % 6 = 1.
        const int d = (f + i) % 6;
        // The headquarters lying directly behind the side means that the shield points away from
        // it.
        if (t->Neighbour(BotStrike::Opposite(d)) == ownHq) {
            score += DEFENSE_FACING_OUT_BONUS;
        }
        const TerrainTile* lane = t->Neighbour(d);
        // The side covers a lane if the next tile is a plain one that no own unit holds; a side
        // pressed against the board edge or the headquarters earns nothing.
        if (lane != nullptr && lane != ownHq && !lane->IsLocation() && !IsOwn(lane->Unit())) {
            score += DEFENSE_LANE_COVER_BONUS;
        }
    }
    return score;
}

// Judges the tiles around the spot, not the spot itself, and each one counts: two helpful
// neighbours and one harmful give twice the bonus minus one penalty.
int BotManager::GetDecisionTerrainScore(TileUnit* u, TerrainTile* t, int f) const
{
    if (u == nullptr || t == nullptr || GetBotDifficultyTier() == BotDifficultyTier::Easy) {
        return 0;
    }
    // False for a unit expected to fall or one that counts as a death-wish charm. For these, a
    // BloodAltar or Graveyard nearby becomes an advantage; for others it is neutral.
    const bool alive = !IsDeathWishCharm(u) && !WouldDieToCounter(u, t, f);
    using T = TerrainType;
    int score = 0;
    for (const TerrainTile* n : t->ConnectedTerrains()) {
        const T type = n->Data().Type;
        if (IsAny(type, {T::Fort, T::TrainingArea, T::Colosseum, T::Sanctuary, T::HolyShrine, T::Onsen, T::PeachTree})) {
            score += TERRAIN_BUFF_BONUS;
        } else if (IsAny(type, {T::ThornPath, T::DeepPit, T::TangleVines, T::SinkShip, T::MassacreField})) {
            score -= TERRAIN_HARM_PENALTY;
        } else if (!alive && IsAny(type, {T::BloodAltar, T::Graveyard})) {
            score += TERRAIN_DEATH_SYNERGY_BONUS;
        }
    }
    return score;
}

// Changes the Point of the given decision in place and leaves it alone if the unit or tile is
// null.
void BotManager::ApplyActionPriorityModifiers(DeployDecision& decision, TerrainTile* tile, int direction, bool fromHand)
{
    TileUnit* u = decision.Unit.Get();
    if (u == nullptr || tile == nullptr) {
        return;
    }
    const BotDifficultyTier tier = GetBotDifficultyTier();
    const int c = u->DeployCost();
    // Each step below adds to or subtracts from this reference without reading it for a condition,
    // so the steps do not depend on each other's totals. Only the early return in step 13 fixes an
    // order.
    int& point = decision.Point;

    // 1. Gather.
    const bool a = HasImmediateAttackOpportunity(u, tile, direction);
    const bool b = HasDamageSide(u);
    // False for a hand card, which has no earlier tile; the steps below test fromHand separately
    // where arriving from hand should count like a move.
    const bool moved = !fromHand && u->CurrentTerrain() != tile;
    const bool k = CanDecisionSecureKill(u, tile, direction);
    const bool played = _unitsPlayedThisTurn.contains(u);

    // 2. Unit novelty.
    if (!(played && k)) {
        // A unit played again with a secure kill skips this step: it gets neither the penalty nor
        // the bonus.
        point += played ? -REPEAT_UNIT_PENALTY : NEW_UNIT_PRIORITY_BONUS;
    }
    // 3. Burden and attack opportunity.
    if (fromHand && u->BurdenCost >= 1) {
        point -= BURDEN_CP_PENALTY * u->BurdenCost;
    }
    if (a) {
        // The bonus for arriving and attacking is withheld when the attack kills, as step 4
        // rewards that separately.
        point += (fromHand || moved) && !k ? ATTACK_OPPORTUNITY_BONUS + MOVE_AND_ATTACK_BONUS : ATTACK_OPPORTUNITY_BONUS;
    } else if (b) {
        // Applies to a unit that could deal damage but has no target from here; staying on its
        // tile costs extra on top.
        point -= 90;
        if (!fromHand && !moved) {
            point -= STAY_WITHOUT_ATTACK_PENALTY;
        }
    }
    // 4. Kills.
    const int kills = CountDecisionKills(u, tile, direction);
    if (kills >= 1) {
        // The first three amounts are paid once, the last for each kill beyond the first: three
        // kills add it twice.
        point += KILL_TIER_BIAS + KILL_OUTCOME_BONUS + SECURE_KILL_PRIORITY_BONUS + MULTI_KILL_BONUS * (kills - 1);
    }
    // 5. Trade tier.
    const bool damaging = CanDecisionDealDamage(u, tile, direction);
    const int dealt = GetDecisionTotalDamageDealt(u, tile, direction);
    const int retaliation = GetDecisionTotalRetaliation(u, tile, direction);
    const bool lost = WouldDieToCounter(u, tile, direction);
    if (kills >= 1 && !lost) {
        // Covers only kills that the unit survives. One that kills and falls is handled under
        // losses instead.
        point += retaliation == 0 ? FREE_KILL_TIER_BIAS : -TRADE_KILL_TIER_PENALTY;
    }
    // 6. Damage outcome.
    if (damaging) {
        if (kills == 0) {
            // Left out when there is a kill, so the two tier biases do not add up.
            point += DAMAGE_TIER_BIAS;
        }
        point += DAMAGE_OUTCOME_BONUS;
        const int hits = CountDecisionHitTargets(u, tile, direction);
        if (hits >= 2) {
            point += MULTI_HIT_BONUS * (hits - 1);
        }
        const int trade = GetDecisionDamageTradeScore(u, tile, direction);
        point += NET_DAMAGE_TRADE_WEIGHT * trade;
        if (tier != BotDifficultyTier::Easy && trade < 0) {
            // Comes on top of the weighted trade score above. A trade of -1 takes the first
            // penalty, -2 or worse takes both.
            point -= trade == -1 ? BAD_DAMAGE_TRADE_PENALTY : BAD_DAMAGE_TRADE_PENALTY + VERY_BAD_DAMAGE_TRADE_PENALTY;
        }
        // A unit that costs 0 is treated as costing 1, which keeps the division valid.
        point += DAMAGE_PER_CP_WEIGHT * dealt / std::max(c, 1);
        if (retaliation == 0 && !lost) {
            point += kills >= 1 ? FREE_DAMAGE_BONUS + FREE_KILL_BONUS : FREE_DAMAGE_BONUS;
        }
        point += FOCUS_FIRE_HIT_BONUS * CountDecisionHitsOnInjured(u, tile, direction);
        point += FOCUS_FIRE_KILL_BONUS * CountDecisionKillsOnInjured(u, tile, direction);
        if (c <= 2) {
            point += LOW_COST_DAMAGE_BONUS;
        }
    }
    // 7. Sub-scores.
    const int hqDamage = GetDecisionHQDamage(u, tile, direction);
    // Scored just for units without a damage side, and not on Easy, so shields do not lift an
    // attacker's score.
    const int defense = tier != BotDifficultyTier::Easy && !b ? GetDecisionDefenseScore(u, tile, direction) : 0;
    const int ability = GetDecisionAbilityScore(u, tile, direction);
    point += defense;
    point += ability;
    point += GetBloodBathKillBonus(u, kills);
    point += GetEnemyThreatScore(u, tile, direction);
    point += GetDecisionTerrainScore(u, tile, direction);
    const int advance = GetDecisionAdvanceScore(u, tile, direction);
    point += advance;
    // 8. Idle hand card.
    if (fromHand && dealt == 0 && kills == 0 && hqDamage == 0 && defense <= 0 && ability <= 0 && advance <= 0) {
        // Reached when the card achieves nothing by any of the measures above. The penalty grows
        // with cost, and from a cost of 3 a fixed amount is added.
        point -= ZERO_DAMAGE_CP_PENALTY * c;
        if (c >= 3) {
            point -= HIGH_COST_LOW_DAMAGE_PENALTY;
        }
    }
    // 9. Blocked strikes: only a blocked option that also deals damage earns the extra.
    const bool blocked = DecisionHitsBlockedDefend(u, tile, direction);
    if (blocked) {
        point += kills == 0 && !damaging ? BLOCKED_OUTCOME_BONUS - BLOCKED_ONLY_PENALTY : BLOCKED_OUTCOME_BONUS;
        if (damaging) {
            point += REAL_DAMAGE_OVER_BLOCK_BONUS;
        }
    }
    // 10. Ranged targets.
    if (DecisionTargetsRangedEnemy(u, tile, direction)) {
        point += RANGED_TARGET_PRIORITY_BONUS;
    }
    // 11. Headquarters.
    if (DecisionTargetsPlayerHQ(u, tile, direction)) {
        // Hitting the headquarters along with a unit is pure gain. If it is the only result, the
        // damage is offset by a base penalty, with more for a repeat this turn or when a unit
        // could have been attacked.
        if (k || damaging || blocked) {
            point += HQ_DAMAGE_WEIGHT * hqDamage + (hqDamage >= 1 ? HQ_UNIT_COMBO_BONUS : 0);
        } else {
            if (_playerHQAttacksThisTurn >= 1) {
                point -= HQ_REPEAT_ATTACK_PENALTY;
            }
            point += HQ_DAMAGE_WEIGHT * hqDamage - HQ_ATTACK_BASE_PENALTY;
            if (_anyUnitAttackOptionThisTurn) {
                point -= HQ_OVER_UNIT_PENALTY;
            }
        }
    }
    // 12. Spots where a unit was lost this turn.
    if (IsSuicideSpot(tile, direction)) {
        point -= SUICIDE_SPOT_REPEAT_PENALTY;
    }
    // 13. Easy, and a Hard death-wish charm unit, take no loss penalties.
    if (tier == BotDifficultyTier::Easy || (tier == BotDifficultyTier::Hard && IsDeathWishCharm(u))) {
        // Must stay after all other steps, since returning here skips everything below it.
        return;
    }
    // 14. Losses.
    if (lost) {
        // Falling without a kill gets dearer with each unit already lost: after two losses the
        // cumulative penalty counts twice. A kill turns this into a flat amount, but the penalty
        // for reaching the limit applies to both.
        point -= kills == 0 ? HOPELESS_SUICIDE_PENALTY + CUMULATIVE_LOSS_PENALTY * _botUnitsLostThisTurn
                            : SUICIDE_TRADE_PENALTY;
        if (_botUnitsLostThisTurn >= SUICIDE_LIMIT_PER_TURN) {
            point -= SUICIDE_OVER_LIMIT_PENALTY;
        }
    }
}

} // namespace Vesk::Gameplay
