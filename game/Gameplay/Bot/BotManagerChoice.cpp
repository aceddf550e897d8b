// The choice: one hand deployment and one re-command, each by preference buckets, then
// by attack priority, score, cost and chance; and the final tile and facing of a
// re-command on the board as it stands when it is carried out.

#include "game/Gameplay/Bot/BotManager.hpp"
#include "engine/core/Random.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>

namespace Vesk::Gameplay {

namespace {

// The decisions whose key is highest.
std::vector<DeployDecision> KeepHighest(const std::vector<DeployDecision>& list,
                                        const std::function<int(const DeployDecision&)>& key)
{
    std::vector<DeployDecision> best;
    int bestKey = INT_MIN;
    for (const DeployDecision& d : list) {
        const int k = key(d);
        if (best.empty() || k > bestKey) {
            best.assign(1, d);
            bestKey = k;
        } else if (k == bestKey) {
            best.push_back(d);
        }
    }
    return best;
}

int CostOf(const DeployDecision& d)
{
    TileUnit* unit = d.Unit.Get();
    return unit == nullptr ? 0 : unit->DeployCost();
}

} // namespace

int BotManager::GetDecisionAttackPriority(TileUnit* unit, TerrainTile* tile, int direction) const
{
    if (DecisionUsesOffensiveAbility(unit, tile, direction) || CanDecisionSecureKill(unit, tile, direction)) {
        return 4;
    }
    if (CanDecisionDealDamage(unit, tile, direction)) {
        return GetDecisionDamageTradeScore(unit, tile, direction) > 0 ? 3 : 2;
    }
    return DecisionHitsBlockedDefend(unit, tile, direction) ? 1 : 0;
}

DeployDecision BotManager::PickBestDecision(const std::vector<DeployDecision>& decisions) const
{
    const auto cheapest = KeepHighest(decisions, [](const DeployDecision& d) { return -CostOf(d); });
    const auto best = KeepHighest(cheapest, [](const DeployDecision& d) { return d.Point; });
    return best[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(best.size())))];
}

bool BotManager::TryPickHighestDecision(const std::vector<DeployDecision>& decisions, DeployDecision& decision) const
{
    decision = DeployDecision{};
    if (decisions.empty()) {
        return false;
    }
    auto best = KeepHighest(decisions, [this](const DeployDecision& d) {
        return GetDecisionAttackPriority(d.Unit.Get(), d.Terrain.Get(), d.Direction);
    });
    best = KeepHighest(best, [](const DeployDecision& d) { return d.Point; });
    if (best.size() == 1) {
        decision = best.front();
        return true;
    }
    int lowest = INT_MAX;
    for (const DeployDecision& d : best) {
        lowest = std::min(lowest, CostOf(d));
    }
    std::vector<DeployDecision> affordable;
    std::copy_if(best.begin(), best.end(), std::back_inserter(affordable),
                 [&](const DeployDecision& d) { return CostOf(d) <= lowest + COST_TOLERANCE; });
    affordable = KeepHighest(affordable,
                             [](const DeployDecision& d) { return d.Point - COST_EFFICIENCY_WEIGHT * CostOf(d); });
    decision = PickBestDecision(affordable);
    return true;
}

bool BotManager::TryGetPreferredHandDecision(DeployDecision& decision)
{
    std::array<std::vector<DeployDecision>, 5> buckets;
    const std::vector<TerrainTile*> playable = PlayableTiles();
    for (TileUnit* unit : std::vector<TileUnit*>(_playableUnit)) {
        for (TerrainTile* tile : playable) {
            for (int f = 0; f < 6; ++f) {
                const DeployDecision d = ScoreOption(unit, tile, f, true);
                const bool kill = CanDecisionSecureKill(unit, tile, f) || DecisionUsesOffensiveAbility(unit, tile, f);
                if (d.Point <= 0 && !kill) {
                    continue;
                }
                const bool hq = HasHQAttackOpportunity(unit, tile, f);
                std::size_t bucket = 4;
                if (kill && !hq) {
                    bucket = 0;
                } else if (!hq && CanDecisionDealDamage(unit, tile, f)) {
                    bucket = 1;
                } else if (!hq && DecisionHitsBlockedDefend(unit, tile, f)) {
                    bucket = 2;
                } else if (hq) {
                    bucket = 3;
                }
                buckets[bucket].push_back(d);
            }
        }
    }
    for (const auto& bucket : buckets) {
        if (TryPickHighestDecision(bucket, decision)) {
            return true;
        }
    }
    return false;
}

bool BotManager::TryGetPreferredRecommandDecision(DeployDecision& decision)
{
    decision = DeployDecision{};
    std::array<std::vector<DeployDecision>, 11> buckets;
    for (TileUnit* unit : std::vector<TileUnit*>(_retreatAbleUnit)) {
        if (!HasDamageSide(unit)) {
            continue;
        }
        const bool played = _unitsPlayedThisTurn.contains(unit);
        for (TerrainTile* tile : GetRecommandCandidateTiles(unit)) {
            const bool moved = tile != unit->CurrentTerrain();
            for (int f = 0; f < 6; ++f) {
                if (!HasImmediateAttackOpportunity(unit, tile, f)) {
                    continue;
                }
                const DeployDecision d = ScoreOption(unit, tile, f, false);
                const bool blocked = DecisionHitsBlockedDefend(unit, tile, f);
                std::size_t bucket = 10;
                if (DecisionTargetsPlayerHQ(unit, tile, f)) {
                    bucket = 10;
                } else if (CanDecisionSecureKill(unit, tile, f)) {
                    bucket = 0;
                } else if (CanDecisionDealDamage(unit, tile, f)) {
                    bucket = 1;
                } else {
                    // Moved before stayed, unplayed before played, a blocked hit first in each.
                    bucket = 2 + (played ? 4 : 0) + (moved ? 0 : 2) + (blocked ? 0 : 1);
                }
                buckets[bucket].push_back(d);
            }
        }
    }
    for (const auto& bucket : buckets) {
        if (TryPickHighestDecision(bucket, decision)) {
            return true;
        }
    }
    std::array<std::vector<DeployDecision>, 2> moves;
    for (TileUnit* unit : std::vector<TileUnit*>(_retreatAbleUnit)) {
        const bool played = _unitsPlayedThisTurn.contains(unit);
        for (TerrainTile* tile : GetPlayableAfterUnitRecommand(unit)) {
            if (tile == unit->CurrentTerrain()) {
                continue;
            }
            for (int f = 0; f < 6; ++f) {
                const DeployDecision d = ScoreOption(unit, tile, f, false);
                if (d.Point >= 1 && !HasImmediateAttackOpportunity(unit, tile, f)) {
                    moves[played ? 1 : 0].push_back(d);
                }
            }
        }
    }
    for (const auto& bucket : moves) {
        if (TryPickHighestDecision(bucket, decision)) {
            return true;
        }
    }
    decision = DeployDecision{};
    return false;
}

TerrainTile* BotManager::ResolveRecommandTile(TileUnit* unit, TerrainTile* desiredTerrain)
{
    if (unit == nullptr || unit->CurrentTerrain() == nullptr) {
        return desiredTerrain;
    }
    if (auto* board = _terrainManager.Get()) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(_botFaction), false);
    }
    TerrainTile* own = unit->CurrentTerrain();
    std::vector<TerrainTile*> candidates{own};
    for (TerrainTile* tile : GetPlayableAfterUnitRecommand(unit)) {
        if (std::find(candidates.begin(), candidates.end(), tile) == candidates.end()) {
            candidates.push_back(tile);
        }
    }
    TerrainTile* best = nullptr;
    int bestValue = INT_MIN;
    TerrainTile* bestAttack = nullptr;
    int bestAttackValue = INT_MIN;
    for (TerrainTile* tile : candidates) {
        int value = INT_MIN;
        bool attacking = false;
        for (int f = 0; f < 6; ++f) {
            CalculateDeployDecision(unit, tile, f);
            value = std::max(value, _calculateDeployDecision.Point);
            attacking = attacking || HasImmediateAttackOpportunity(unit, tile, f);
        }
        if (best == nullptr || value > bestValue) {
            best = tile;
            bestValue = value;
        }
        if (attacking && tile != own && (bestAttack == nullptr || value > bestAttackValue)) {
            bestAttack = tile;
            bestAttackValue = value;
        }
    }
    if (bestAttack != nullptr) {
        return bestAttack;
    }
    if (desiredTerrain != nullptr && std::find(candidates.begin(), candidates.end(), desiredTerrain) != candidates.end()) {
        return desiredTerrain;
    }
    return best;
}

int BotManager::ResolveRecommandDirection(TileUnit* unit, TerrainTile* tile, int desiredDirection)
{
    if (unit == nullptr || tile == nullptr) {
        return desiredDirection == DeployDecision::NO_DIRECTION ? 0 : desiredDirection;
    }
    const int wanted = desiredDirection == DeployDecision::NO_DIRECTION ? unit->RotateTime() : desiredDirection;
    if (HasImmediateAttackOpportunity(unit, tile, wanted)) {
        return wanted;
    }
    int best = -1;
    int bestScore = INT_MIN;
    int bestAttack = -1;
    int bestAttackScore = INT_MIN;
    for (int f = 0; f < 6; ++f) {
        CalculateDeployDecision(unit, tile, f);
        const int score = _calculateDeployDecision.Point;
        if (best < 0 || score > bestScore) {
            best = f;
            bestScore = score;
        }
        if (HasImmediateAttackOpportunity(unit, tile, f) && (bestAttack < 0 || score > bestAttackScore)) {
            bestAttack = f;
            bestAttackScore = score;
        }
    }
    return bestAttack >= 0 ? bestAttack : best;
}

} // namespace Vesk::Gameplay
