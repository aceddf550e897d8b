// Candidate generation: where a lifted unit could be put down, every scored option of
// a planning pass, and the questions the driver asks before choosing.

#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Game/ContentEnums.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// A plain tile that is empty or holds the lifted unit itself.
bool IsFreeFor(const TerrainTile* tile, const TileUnit* lifted)
{
    // The lifted unit still stands on its tile while options are weighed, so its own tile must
    // count as free. The null test comes first, which lets callers pass the raw result of a Get()
    // or a neighbour lookup.
    return tile != nullptr && !tile->IsLocation() && (tile->Unit() == nullptr || tile->Unit() == lifted);
}

// Keeps the list free of null and duplicates and preserves the order of first insertion, which
// later decides the order in which equal options are met.
void AddOnce(std::vector<TerrainTile*>& list, TerrainTile* tile)
{
    if (tile != nullptr && std::find(list.begin(), list.end(), tile) == list.end()) {
        list.push_back(tile);
    }
}

// The lifted unit is passed on so that the tile it is about to leave still counts as a free
// neighbour.
void AddFreeNeighbours(std::vector<TerrainTile*>& list, const TerrainTile& tile, const TileUnit* lifted)
{
    for (TerrainTile* n : tile.ConnectedTerrains()) {
        if (IsFreeFor(n, lifted)) {
            AddOnce(list, n);
        }
    }
}

// Adds up three sources: 1 for the FarSight effect, 1 or 2 for the equipment and 1 for a
// LightHouse. With the effect, upgraded equipment and a LightHouse the sum is 4; the caller treats
// 2 and above alike.
int FarSightLevel(TileUnit& unit, const TerrainTile& tile)
{
    int level = unit.GetCurrentEffectData().Result == EffectResult::FarSight ? 1 : 0;
    const auto& equipment = unit.CurrentEquipment();
    if (equipment != nullptr && equipment->Ability == Core::EquipmentAbility::ExtentPlayableTile) {
        level += equipment->Upgraded ? 2 : 1;
    }
    return level + (tile.GetLocationEffect(TerrainType::LightHouse) ? 1 : 0);
}

// Keeps the best-scoring decisions seen so far: a higher point starts a new list, an equal one joins it.
void KeepBest(std::vector<DeployDecision>& best, const DeployDecision& d)
{
    // All entries in the list share one Point, so comparing with the front is enough. The empty
    // test must come first because front() is invalid on an empty vector.
    if (best.empty() || d.Point > best.front().Point) {
        best.assign(1, d);
    } else if (d.Point == best.front().Point) {
        best.push_back(d);
    }
}

// Returns every decision tied for the highest Point, in list order, and an empty list for an empty
// input.
std::vector<DeployDecision> Highest(const std::vector<DeployDecision>& list)
{
    std::vector<DeployDecision> best;
    for (const DeployDecision& d : list) {
        KeepBest(best, d);
    }
    return best;
}

} // namespace

// Builds the result in three member lists that each call clears first, then returns a copy.
// Callers can therefore loop over the result while code in the loop calls this again.
std::vector<TerrainTile*> BotManager::GetPlayableAfterUnitRecommand(TileUnit* target)
{
    _tmpRegularPlayableTile = {};
    _tmpTauntTile = {};
    _tmpPlayableTile = {};
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return _tmpPlayableTile;
    }
    // The tile the unit stands on goes in first and without the IsFreeFor test, so staying put is
    // an option in the regular list.
    if (target != nullptr && target->CurrentTerrain() != nullptr) {
        _tmpRegularPlayableTile.push_back(target->CurrentTerrain());
    }
    bool taunt = false;
    const auto* manager = Manager();
    for (const auto& ref : board->Terrains()) {
        TerrainTile* tile = ref.Get();
        if (tile == nullptr) {
            continue;
        }
        TileUnit* unit = tile->Unit();
        // The target itself is left out: it is being lifted, so the tiles around it open up
        // through other own units or the command unit, not through its own position.
        if (unit != nullptr && unit != target && IsOwn(unit)) {
            AddFreeNeighbours(_tmpRegularPlayableTile, *tile, target);
            const int level = FarSightLevel(*unit, *tile);
            // Level 1 adds the ranged and far-sight tiles of this one unit. From level 2 on, each
            // free plain tile of the board is added instead, whatever its distance.
            if (level == 1) {
                for (TerrainTile* extra : tile->ConnectedRangeTerrains()) {
                    if (IsFreeFor(extra, target)) {
                        AddOnce(_tmpRegularPlayableTile, extra);
                    }
                }
                for (TerrainTile* extra : tile->FarSightTerrains()) {
                    if (IsFreeFor(extra, target)) {
                        AddOnce(_tmpRegularPlayableTile, extra);
                    }
                }
            } else if (level >= 2) {
                for (const auto& any : board->Terrains()) {
                    if (IsFreeFor(any.Get(), target)) {
                        AddOnce(_tmpRegularPlayableTile, any.Get());
                    }
                }
            }
        } else if (unit != nullptr && unit != target && unit->GetCurrentEffectData().Result == EffectResult::Taunt) {
            // A unit reaching this branch is neither the target nor own. Besides collecting tiles,
            // the call marks the unit as Taunted, so building the list also has an effect on the
            // board's units.
            unit->ShowEffect(UnitEffect::Taunted, true);
            taunt = true;
            for (TerrainTile* n : tile->ConnectedTerrains()) {
                if (n->IsFreePlain()) {
                    // Free tiles beside a taunting unit go into a list of their own, because that
                    // list may replace the regular one at the end.
                    AddOnce(_tmpTauntTile, n);
                } else if (target != nullptr && n->Unit() == target) {
                    AddOnce(_tmpRegularPlayableTile, n);
                }
            }
        }
        // Looked up again for each tile on the board; AddOnce keeps the repeats from adding
        // anything. The null test is left to IsOwn, which must answer false for null before
        // CurrentTerrain is read.
        const TileUnit* command = manager == nullptr ? nullptr : manager->CurrentCommandUnit.Get();
        if (IsOwn(command) && command->CurrentTerrain() != nullptr) {
            AddFreeNeighbours(_tmpRegularPlayableTile, *command->CurrentTerrain(), target);
        }
    }
    // Taunt narrows the choice only when a free tile beside a taunting unit exists. With nine
    // regular tiles and two taunt tiles the result is those two; with no taunt tile it is the
    // nine.
    _tmpPlayableTile = taunt && !_tmpTauntTile.empty() ? _tmpTauntTile : _tmpRegularPlayableTile;
    return _tmpPlayableTile;
}

// Gives a wider list than GetPlayableAfterUnitRecommand: the unit's own tile and its free
// neighbours are put back even when taunt has cut the list down. Null gives an empty list.
std::vector<TerrainTile*> BotManager::GetRecommandCandidateTiles(TileUnit* unit)
{
    std::vector<TerrainTile*> result;
    if (unit == nullptr) {
        return result;
    }
    // The board's playable terrain is updated for the bot's faction before the candidates are
    // gathered.
    if (auto* board = _terrainManager.Get()) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(_botFaction), false);
    }
    for (TerrainTile* tile : GetPlayableAfterUnitRecommand(unit)) {
        AddOnce(result, tile);
    }
    if (TerrainTile* own = unit->CurrentTerrain()) {
        AddOnce(result, own);
        AddFreeNeighbours(result, *own, unit);
    }
    return result;
}

// Tries all six facings on each reachable tile and stops at the first attack. With requireMove
// set, an attack from the tile the unit already stands on does not count, so turning in place is
// not enough.
bool BotManager::CanUnitPerformAttackViaRecommand(TileUnit* unit, bool requireMove)
{
    if (unit == nullptr) {
        return false;
    }
    for (TerrainTile* tile : GetPlayableAfterUnitRecommand(unit)) {
        if (requireMove && tile == unit->CurrentTerrain()) {
            continue;
        }
        for (int f = 0; f < 6; ++f) {
            if (HasImmediateAttackOpportunity(unit, tile, f)) {
                return true;
            }
        }
    }
    return false;
}

// CalculateDeployDecision leaves its result in a member that the next call overwrites, so it is
// copied before being changed. The modifiers then work on the copy, on top of the hand bonus.
DeployDecision BotManager::ScoreOption(TileUnit* unit, TerrainTile* tile, int direction, bool fromHand)
{
    CalculateDeployDecision(unit, tile, direction);
    DeployDecision d = _calculateDeployDecision;
    if (fromHand) {
        d.Point += HAND_DEPLOY_BONUS;
    }
    ApplyActionPriorityModifiers(d, tile, direction, fromHand);
    return d;
}

// Scores each tile with each of the six facings and drops results of zero or less. If some options
// attack, the others are discarded: a plain move at 40 loses to an attack at 25.
std::vector<DeployDecision> BotManager::ScoreOptions(TileUnit* unit, const std::vector<TerrainTile*>& tiles,
                                                     bool fromHand)
{
    std::vector<DeployDecision> kept;
    std::vector<DeployDecision> marked;
    for (TerrainTile* tile : tiles) {
        for (int f = 0; f < 6; ++f) {
            DeployDecision d = ScoreOption(unit, tile, f, fromHand);
            if (d.Point <= 0) {
                continue;
            }
            kept.push_back(d);
            // For a unit on the board, an attack from its current tile is kept but not marked. It
            // survives only when no attack from another tile has been marked.
            const bool attackHere = fromHand || tile != unit->CurrentTerrain();
            if (attackHere && HasImmediateAttackOpportunity(unit, tile, f)) {
                marked.push_back(d);
            }
        }
    }
    // A unit that can attack offers only its attacks.
    return marked.empty() ? kept : marked;
}

// Fills _deployDecisions with the tied best hand options, then lets FillRecommandDecisions do the
// same for units on the board.
void BotManager::CalculateDeployDecisionAll()
{
    _deployDecisions = {};
    std::vector<DeployDecision> attacks;
    std::vector<DeployDecision> freshAttacks;
    const std::vector<TerrainTile*> playable = PlayableTiles();
    // Loops over a copy, so a change to _playableUnit during scoring cannot invalidate the
    // iteration.
    for (TileUnit* unit : std::vector<TileUnit*>(_playableUnit)) {
        for (const DeployDecision& d : ScoreOptions(unit, playable, true)) {
            if (HasImmediateAttackOpportunity(unit, d.Terrain.Get(), d.Direction)) {
                attacks.push_back(d);
                if (!_unitsPlayedThisTurn.contains(unit)) {
                    freshAttacks.push_back(d);
                }
            }
            // Runs for attacks and other options alike, so the list already holds the overall best
            // if no attack turns up.
            KeepBest(_deployDecisions, d);
        }
    }
    // The group decides before the score does: an attack at 50 by a unit not yet played this turn
    // beats one at 90 by a unit already played.
    if (!freshAttacks.empty()) {
        _deployDecisions = Highest(freshAttacks);
    } else if (!attacks.empty()) {
        _deployDecisions = Highest(attacks);
    }
    FillRecommandDecisions();
}

// Fills _retreatAndDeployDecisions in two passes: the first finds which unplayed units can attack,
// the second scores the units that this result lets through.
void BotManager::FillRecommandDecisions()
{
    _retreatAndDeployDecisions = {};
    std::vector<DeployDecision> attack, freshAttack, movedAttack, movedFreshAttack;
    const std::vector<TileUnit*> units = _retreatAbleUnit;
    // Once one unit has a damage side, the scoring loop skips units without one. If none has, all
    // of them stay in play.
    const bool anyDamage = std::any_of(units.begin(), units.end(), HasDamageSide);
    // Movers can attack from a different tile, stayers from any reachable tile including their
    // own, so each mover is also a stayer. Both hold only units not yet played this turn.
    std::vector<TileUnit*> movers;
    std::vector<TileUnit*> stayers;
    for (TileUnit* unit : units) {
        if (_unitsPlayedThisTurn.contains(unit)) {
            continue;
        }
        if (CanUnitPerformAttackViaRecommand(unit, true)) {
            movers.push_back(unit);
        }
        if (CanUnitPerformAttackViaRecommand(unit, false)) {
            stayers.push_back(unit);
        }
    }
    for (TileUnit* unit : units) {
        if (anyDamage && !HasDamageSide(unit)) {
            continue;
        }
        // With movers, only they are scored. With stayers but no movers, just the played units are
        // skipped, so an unplayed unit that cannot attack is still scored. With neither, no unit
        // is skipped here.
        if (!movers.empty() ? std::find(movers.begin(), movers.end(), unit) == movers.end()
                            : !stayers.empty() && _unitsPlayedThisTurn.contains(unit)) {
            continue;
        }
        const bool fresh = !_unitsPlayedThisTurn.contains(unit);
        for (const DeployDecision& d : ScoreOptions(unit, GetPlayableAfterUnitRecommand(unit), false)) {
            TerrainTile* tile = d.Terrain.Get();
            if (HasImmediateAttackOpportunity(unit, tile, d.Direction)) {
                // Each attack goes into every list it qualifies for, so a later, looser list also
                // contains what a stricter one holds.
                const bool moved = tile != unit->CurrentTerrain();
                attack.push_back(d);
                if (fresh) {
                    freshAttack.push_back(d);
                }
                if (moved) {
                    movedAttack.push_back(d);
                }
                if (moved && fresh) {
                    movedFreshAttack.push_back(d);
                }
            }
            KeepBest(_retreatAndDeployDecisions, d);
        }
    }
    // Strictest list first: moved and unplayed, moved, unplayed, then any attack. The first that
    // is not empty replaces the result; if all are empty, the best collected by KeepBest stands.
    for (const auto* list : {&movedFreshAttack, &movedAttack, &freshAttack, &attack}) {
        if (!list->empty()) {
            _retreatAndDeployDecisions = Highest(*list);
            return;
        }
    }
}

bool BotManager::HasAnyUnitAttackOption()
{
    // A blocked hit counts as much as a kill or damage here, so a true answer does not promise
    // that damage can be done.
    auto attacksAUnit = [this](TileUnit* unit, TerrainTile* tile) {
        for (int f = 0; f < 6; ++f) {
            if (CanDecisionSecureKill(unit, tile, f) || CanDecisionDealDamage(unit, tile, f) ||
                DecisionHitsBlockedDefend(unit, tile, f)) {
                return true;
            }
        }
        return false;
    };
    const std::vector<TerrainTile*> playable = PlayableTiles();
    for (TileUnit* unit : std::vector<TileUnit*>(_playableUnit)) {
        for (TerrainTile* tile : playable) {
            if (attacksAUnit(unit, tile)) {
                return true;
            }
        }
    }
    // Units on the board need a damage side to be tried, while the hand units above are tested
    // without that condition.
    for (TileUnit* unit : std::vector<TileUnit*>(_retreatAbleUnit)) {
        if (!HasDamageSide(unit)) {
            continue;
        }
        for (TerrainTile* tile : GetPlayableAfterUnitRecommand(unit)) {
            if (attacksAUnit(unit, tile)) {
                return true;
            }
        }
    }
    return false;
}

// A re-command is useful if it gives an attack from a candidate tile or brings the unit nearer to
// the enemy headquarters. Units without a damage side are passed over.
bool BotManager::HasAnyUsefulRecommand()
{
    for (TileUnit* unit : std::vector<TileUnit*>(_retreatAbleUnit)) {
        if (!HasDamageSide(unit)) {
            continue;
        }
        for (TerrainTile* tile : GetRecommandCandidateTiles(unit)) {
            for (int f = 0; f < 6; ++f) {
                if (HasImmediateAttackOpportunity(unit, tile, f)) {
                    return true;
                }
            }
        }
        if (CanAdvanceTowardEnemy(unit)) {
            return true;
        }
    }
    return false;
}

// Says no for a unit without a damage side, already played this turn or not on the board.
bool BotManager::CanAdvanceTowardEnemy(TileUnit* unit)
{
    if (!HasDamageSide(unit) || _unitsPlayedThisTurn.contains(unit) || unit->CurrentTerrain() == nullptr) {
        return false;
    }
    TerrainTile* own = unit->CurrentTerrain();
    const TerrainTile* hq = OpponentHQTile();
    for (TerrainTile* tile : GetRecommandCandidateTiles(unit)) {
        // The distance must shrink strictly: from 4, a tile at 3 counts and another at 4 does not.
        // Without a headquarters tile to measure from, any other candidate tile is enough.
        if (tile != own && (hq == nullptr || Distance(hq, tile) < Distance(hq, own))) {
            return true;
        }
    }
    return false;
}

} // namespace Vesk::Gameplay
