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
#include <optional>

namespace Vesk::Gameplay {

namespace {

// The decisions whose key is highest.
std::vector<DeployDecision> KeepHighest(const std::vector<DeployDecision>& list,
                                        const std::function<int(const DeployDecision&)>& key)
{
    // Returns all ties in their original order. The empty test lets a first entry with a key of
    // INT_MIN in, so a non-empty input gives a non-empty result, which PickBestDecision needs.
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

// A decision whose unit is gone costs 0, which ranks it among the cheapest.
int CostOf(const DeployDecision& d)
{
    TileUnit* unit = d.Unit.Get();
    return unit == nullptr ? 0 : unit->DeployCost();
}

// An option sorted into its bucket before it is scored: only the buckets up to the
// first that yields a decision are scored, the rest would not be looked at.
struct BucketedOption
{
    // Options hold plain pointers and live only while one decision is being picked.
    TileUnit* Unit = nullptr;
    TerrainTile* Tile = nullptr;
    int Direction = 0;
    // A kill or an offensive ability takes part whatever its score.
    bool Always = false;
};

// The index is the rank: bucket 0 is tried first.
template <std::size_t N>
using Buckets = std::array<std::vector<BucketedOption>, N>;

// Scores the buckets in order, keeping the options that pass, until one yields a pick.
template <std::size_t N, class Score, class Pick>
bool PickFromFirstYieldingBucket(const Buckets<N>& buckets, Score&& score, Pick&& pick)
{
    // A bucket whose options all fail the score test hands pick an empty list. Pick then returns
    // false and the search moves on to the next bucket, just as for a bucket that was empty from
    // the start.
    for (const auto& bucket : buckets) {
        std::vector<DeployDecision> scored;
        for (const BucketedOption& option : bucket) {
            if (std::optional<DeployDecision> d = score(option)) {
                scored.push_back(*d);
            }
        }
        if (pick(scored)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Ranks what the option achieves, regardless of its Point: 4 for a kill or offensive ability, 3
// for damage with a positive trade, 2 for other damage, 1 for a blocked hit and 0 for the rest. A
// trade score of exactly 0 gives 2.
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

// Takes the cheapest first, then the highest Point among those, then draws one at random. The list
// must not be empty, and Range must leave out its upper bound: with three ties the index has to be
// 0, 1 or 2.
DeployDecision BotManager::PickBestDecision(const std::vector<DeployDecision>& decisions) const
{
    const auto cheapest = KeepHighest(decisions, [](const DeployDecision& d) { return -CostOf(d); });
    const auto best = KeepHighest(cheapest, [](const DeployDecision& d) { return d.Point; });
    return best[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(best.size())))];
}

// Narrows the list step by step, each step keeping only the ties of the one before. The output is
// reset first, so on false it holds an empty decision.
bool BotManager::TryPickHighestDecision(const std::vector<DeployDecision>& decisions, DeployDecision& decision) const
{
    decision = DeployDecision{};
    if (decisions.empty()) {
        return false;
    }
    // Attack priority outranks score: a secure kill with 30 points beats plain damage with 200.
    auto best = KeepHighest(decisions, [this](const DeployDecision& d) {
        return GetDecisionAttackPriority(d.Unit.Get(), d.Terrain.Get(), d.Direction);
    });
    best = KeepHighest(best, [](const DeployDecision& d) { return d.Point; });
    if (best.size() == 1) {
        decision = best.front();
        return true;
    }
    // The cost limit is measured from the cheapest of the remaining ties, not from the whole list.
    int lowest = INT_MAX;
    for (const DeployDecision& d : best) {
        lowest = std::min(lowest, CostOf(d));
    }
    std::vector<DeployDecision> affordable;
    std::copy_if(best.begin(), best.end(), std::back_inserter(affordable),
                 [&](const DeployDecision& d) { return CostOf(d) <= lowest + COST_TOLERANCE; });
    // The remaining decisions all have the same Point by now, so it is the cost term alone that
    // separates them.
    affordable = KeepHighest(affordable,
                             [](const DeployDecision& d) { return d.Point - COST_EFFICIENCY_WEIGHT * CostOf(d); });
    decision = PickBestDecision(affordable);
    return true;
}

// Sorts every hand unit, playable tile and facing into a bucket by what it hits, and scores
// afterwards. The order of the buckets therefore outweighs any difference in score between them.
bool BotManager::TryGetPreferredHandDecision(DeployDecision& decision)
{
    decision = DeployDecision{};
    Buckets<5> buckets;
    const std::vector<TerrainTile*> playable = PlayableTiles();
    for (TileUnit* unit : std::vector<TileUnit*>(_playableUnit)) {
        for (TerrainTile* tile : playable) {
            for (int f = 0; f < 6; ++f) {
                // Also stored as the option's Always flag, so a kill or offensive ability stays in
                // the running with a score of zero or less.
                const bool kill = CanDecisionSecureKill(unit, tile, f) || DecisionUsesOffensiveAbility(unit, tile, f);
                const bool hq = HasHQAttackOpportunity(unit, tile, f);
                // Buckets 0 to 2 are a kill or ability, damage and a blocked hit, each without an
                // attack on the headquarters. Any option that does attack it, even one that also
                // kills, falls to 3, and what hits nothing stays in 4.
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
                buckets[bucket].push_back({unit, tile, f, kill});
            }
        }
    }
    return PickFromFirstYieldingBucket(
        buckets,
        [this](const BucketedOption& o) -> std::optional<DeployDecision> {
            const DeployDecision d = ScoreOption(o.Unit, o.Tile, o.Direction, true);
            // A hand option without the flag needs at least one point. If no bucket has an option
            // that passes, no hand deployment is chosen.
            return d.Point > 0 || o.Always ? std::optional(d) : std::nullopt;
        },
        [&](const std::vector<DeployDecision>& scored) { return TryPickHighestDecision(scored, decision); });
}

// First looks for an attack among units with a damage side; only if there is none does it consider
// moves without an attack.
bool BotManager::TryGetPreferredRecommandDecision(DeployDecision& decision)
{
    decision = DeployDecision{};
    Buckets<11> attacks;
    for (TileUnit* unit : std::vector<TileUnit*>(_retreatAbleUnit)) {
        if (!HasDamageSide(unit)) {
            continue;
        }
        const bool played = _unitsPlayedThisTurn.contains(unit);
        // Uses the wider candidate list, so the unit's own tile and its free neighbours are tried
        // even under taunt.
        for (TerrainTile* tile : GetRecommandCandidateTiles(unit)) {
            const bool moved = tile != unit->CurrentTerrain();
            for (int f = 0; f < 6; ++f) {
                if (!HasImmediateAttackOpportunity(unit, tile, f)) {
                    continue;
                }
                // The headquarters test comes first, so an option aimed at it lands in the last
                // bucket even when it would also kill or damage a unit.
                std::size_t bucket = 10;
                if (DecisionTargetsPlayerHQ(unit, tile, f)) {
                    bucket = 10;
                } else if (CanDecisionSecureKill(unit, tile, f)) {
                    // Kills and damage are not split further: whether the unit moves or has
                    // already been played plays no part in these two buckets.
                    bucket = 0;
                } else if (CanDecisionDealDamage(unit, tile, f)) {
                    bucket = 1;
                } else {
                    // Moved before stayed, unplayed before played, a blocked hit first in each.
                    const bool blocked = DecisionHitsBlockedDefend(unit, tile, f);
                    // Spreads the remaining attacks over buckets 2 to 9. An unplayed unit that
                    // moves and hits a block gets 2; a played one that stays and hits no block
                    // gets 2 + 4 + 2 + 1 = 9.
                    bucket = 2 + (played ? 4 : 0) + (moved ? 0 : 2) + (blocked ? 0 : 1);
                }
                attacks[bucket].push_back({unit, tile, f, true});
            }
        }
    }
    auto pick = [&](const std::vector<DeployDecision>& scored) { return TryPickHighestDecision(scored, decision); };
    auto score = [this](const BucketedOption& o) -> std::optional<DeployDecision> {
        const DeployDecision d = ScoreOption(o.Unit, o.Tile, o.Direction, false);
        return d.Point >= 1 || o.Always ? std::optional(d) : std::nullopt;
    };
    // Every attack takes part whatever its score; a move without one needs a point.
    if (PickFromFirstYieldingBucket(attacks, score, pick)) {
        return true;
    }
    // Bucket 0 holds unplayed units and bucket 1 played ones. Units without a damage side take
    // part here, and the tiles come from the narrower list that respects taunt.
    Buckets<2> moves;
    for (TileUnit* unit : std::vector<TileUnit*>(_retreatAbleUnit)) {
        const bool played = _unitsPlayedThisTurn.contains(unit);
        for (TerrainTile* tile : GetPlayableAfterUnitRecommand(unit)) {
            // Turning on the spot is not a move, so the current tile is left out.
            if (tile == unit->CurrentTerrain()) {
                continue;
            }
            for (int f = 0; f < 6; ++f) {
                if (!HasImmediateAttackOpportunity(unit, tile, f)) {
                    moves[played ? 1 : 0].push_back({unit, tile, f, false});
                }
            }
        }
    }
    // These options lack the Always flag, so if every move scores below 1 the result is false and
    // the unit stays where it is.
    return PickFromFirstYieldingBucket(moves, score, pick);
}

// Chooses again on the current board, since the tile wished for may no longer be reachable. A unit
// that is null or not on the board gets the wished tile back unchanged.
TerrainTile* BotManager::ResolveRecommandTile(TileUnit* unit, TerrainTile* desiredTerrain)
{
    if (unit == nullptr || unit->CurrentTerrain() == nullptr) {
        return desiredTerrain;
    }
    if (auto* board = _terrainManager.Get()) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(_botFaction), false);
    }
    TerrainTile* own = unit->CurrentTerrain();
    // The unit's own tile goes first and later comparisons are strict, so on equal values staying
    // wins over moving. It also guarantees at least one candidate.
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
            // A tile is worth its best facing. This is the base score from
            // CalculateDeployDecision, without the priority modifiers that ScoreOption adds.
            value = std::max(value, _calculateDeployDecision.Point);
            attacking = attacking || HasImmediateAttackOpportunity(unit, tile, f);
        }
        if (best == nullptr || value > bestValue) {
            best = tile;
            bestValue = value;
        }
        // An attack from any facing qualifies the tile, although its value may come from a
        // different facing. The current tile is excluded, so an attack without moving gets no
        // precedence.
        if (attacking && tile != own && (bestAttack == nullptr || value > bestAttackValue)) {
            bestAttack = tile;
            bestAttackValue = value;
        }
    }
    // An attack from a new tile overrides the wish: with a wished tile worth 60 and an attacking
    // one worth 20, the attacking one is returned.
    if (bestAttack != nullptr) {
        return bestAttack;
    }
    if (desiredTerrain != nullptr && std::find(candidates.begin(), candidates.end(), desiredTerrain) != candidates.end()) {
        return desiredTerrain;
    }
    return best;
}

// Picks the facing for a tile already settled. Without a unit or tile nothing can be tested, so
// the wish is returned, or 0 if there was none.
int BotManager::ResolveRecommandDirection(TileUnit* unit, TerrainTile* tile, int desiredDirection)
{
    if (unit == nullptr || tile == nullptr) {
        return desiredDirection == DeployDecision::NO_DIRECTION ? 0 : desiredDirection;
    }
    // Without a wish, the unit's present rotation takes its place. If that facing attacks, it is
    // kept even when another would score higher.
    const int wanted = desiredDirection == DeployDecision::NO_DIRECTION ? unit->RotateTime() : desiredDirection;
    if (HasImmediateAttackOpportunity(unit, tile, wanted)) {
        return wanted;
    }
    // -1 means nothing found yet. The first pass sets best to 0, so the function returns a valid
    // facing even when no facing attacks; on equal scores the lower one wins.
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
