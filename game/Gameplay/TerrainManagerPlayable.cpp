// Where a side may deploy, which faction dominates which tile, and the bot's tile scores.

#include "engine/core/GameObject.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Vesk::Gameplay {

namespace {

// Works out where a faction may deploy and how good the tiles are for the bot. One pass gathers
// the free tiles within reach of a side's units, unless an enemy taunt narrows the choice, and
// stores them as the playable list. Another writes a score on the tiles, and the bot's pick is the
// highest score in the list, so both must be up to date before it is asked for. A separate pass
// redraws the domination markers and publishes the tile counts per faction.
constexpr int BASE_TILE_POINT = 30;

// An insertion-ordered set of tiles.
void AddOnce(std::vector<TerrainTile*>& set, TerrainTile* tile)
{
    // Null, unsuitable and repeated tiles are all refused here, so callers can pass in overlapping
    // groups unchecked.
    if (tile != nullptr && tile->IsFreePlain() && std::find(set.begin(), set.end(), tile) == set.end()) {
        set.push_back(tile);
    }
}

void AddFreeNeighbours(std::vector<TerrainTile*>& set, const TerrainTile& tile)
{
    for (TerrainTile* neighbour : tile.ConnectedTerrains()) {
        AddOnce(set, neighbour);
    }
}

// Adds up the sources of sight. Level 0 reaches only the neighbours, 1 a wider ring, and 2 or more
// the whole board. A FarSight unit standing in a lighthouse's effect has 1 + 1 = 2 and so opens
// the whole board.
int FarSightLevel(TileUnit& unit, const TerrainTile& tile)
{
    int level = unit.GetCurrentEffectData().Result == EffectResult::FarSight ? 1 : 0;
    const auto& equipment = unit.CurrentEquipment();
    if (equipment != nullptr && equipment->Ability == Core::EquipmentAbility::ExtentPlayableTile) {
        level += equipment->Upgraded ? 2 : 1;
    }
    if (tile.GetLocationEffect(TerrainType::LightHouse)) {
        ++level;
    }
    return level;
}

} // namespace

void TerrainManager::UpdatePlayableTerrainForFaction(int faction, bool updateColor)
{
    std::vector<TerrainTile*> regular;
    std::vector<TerrainTile*> taunt;
    bool tauntFlag = false;
    const auto* manager = _viraDuravoGameManager.Get();
    TileUnit* command = manager == nullptr ? nullptr : manager->CurrentCommandUnit.Get();
    const bool commandCounts = command != nullptr && static_cast<int>(command->UnitFaction()) == faction;

    for (const auto& ref : _playableTerrains) {
        TerrainTile* tile = ref.Get();
        if (tile == nullptr) {
            continue;
        }
        // Old markers are cleared even when updateColor is false; only drawing the new ones is
        // optional.
        tile->SetIndicatorState("IsAffect", false, 0.0f);
        TileUnit* unit = tile->Unit();
        if (unit != nullptr && static_cast<int>(unit->UnitFaction()) == faction) {
            AddFreeNeighbours(regular, *tile);
            const int level = FarSightLevel(*unit, *tile);
            if (level == 1) {
                for (TerrainTile* extra : tile->ConnectedRangeTerrains()) {
                    AddOnce(regular, extra);
                }
                for (TerrainTile* extra : tile->FarSightTerrains()) {
                    AddOnce(regular, extra);
                }
            } else if (level >= 2) {
                for (const auto& any : _playableTerrains) {
                    AddOnce(regular, any.Get());
                }
            }
        } else if (unit != nullptr && unit->GetCurrentEffectData().Result == EffectResult::Taunt) {
            unit->ShowEffect(UnitEffect::Taunted, true);
            tauntFlag = true;
            AddFreeNeighbours(taunt, *tile);
        }
        // The command unit opens its surroundings too. This repeats for the tiles in the loop, but
        // AddOnce keeps the list free of duplicates.
        if (commandCounts && command->CurrentTerrain() != nullptr) {
            AddFreeNeighbours(regular, *command->CurrentTerrain());
        }
    }
    // A taunt binds the side only if it leaves a free tile to deploy on. When the taunting units
    // are completely hemmed in, the regular list applies, so the side is not locked out.
    const auto& chosen = tauntFlag && !taunt.empty() ? taunt : regular;
    _playableTile.assign(chosen.begin(), chosen.end());
    if (updateColor) {
        for (TerrainTile* tile : chosen) {
            tile->SetIndicatorFaction(faction);
            tile->SetIndicatorState("IsAffect", true, 0.0f);
        }
    }
}

// Scores start at 30 and fall by 2 per whole unit of distance from the headquarters. At distance
// 3.7 that is 30 - 6 = 24; two board edges and one friendly neighbour then make 23.
void TerrainManager::UpdateTerrainPointForAI()
{
    const TerrainTile* hq = PlayerHQTerrain.Get();
    const auto* manager = _viraDuravoGameManager.Get();
    // Factions compare with factions: the player to move is the turn index plus one.
    const int moverFaction = manager == nullptr ? 1 : manager->CurrentPlayerTurnIndex() + 1;
    for (const auto& ref : _playableTerrains) {
        TerrainTile* tile = ref.Get();
        if (tile == nullptr) {
            continue;
        }
        int points = BASE_TILE_POINT;
        if (hq != nullptr) {
            const float distance =
                (hq->GetGameObject().Position() - tile->GetGameObject().Position()).Length();
            // Converting an infinite or NaN distance to int is undefined, so such a distance is
            // left out of the score.
            if (std::isfinite(distance)) {
                points -= 2 * static_cast<int>(distance);
            }
        }
        for (int d = 0; d < 6; ++d) {
            const TerrainTile* neighbour = tile->Neighbour(d);
            if (neighbour == nullptr) {
                // A unit is looked for before a location, so an occupied location counts as friend
                // or foe and its own value is ignored.
                points -= 1;
            } else if (const TileUnit* unit = neighbour->Unit()) {
                points += static_cast<int>(unit->UnitFaction()) == moverFaction ? 1 : -1;
            } else if (neighbour->IsLocation()) {
                points += neighbour->Data().TerrainEffectValue;
            }
        }
        tile->CurrentTerrainPoint = points;
        tile->DebugTerrainPoint = std::to_string(points);
    }
}

// The strict comparison keeps the earliest of equal tiles. The result is null when the list is
// empty or no score exceeds -99.
TerrainTile* TerrainManager::GetAvailableTerrainWithHighestTerrainPoint() const
{
    TerrainTile* best = nullptr;
    int bestPoint = -99;
    for (TerrainTile* tile : PlayableTile()) {
        if (tile->CurrentTerrainPoint > bestPoint) {
            best = tile;
            bestPoint = tile->CurrentTerrainPoint;
        }
    }
    return best;
}

void TerrainManager::UpdateDominatedTerrain()
{
    std::array<int, 3> dominated{};
    for (const auto& ref : _playableTerrains) {
        TerrainTile* tile = ref.Get();
        if (tile == nullptr) {
            continue;
        }
        tile->Summoning = false;
        // Only an occupied tile takes a new colour. An empty one keeps its last colour, while its
        // marker still follows CurrentFaction.
        if (const TileUnit* unit = tile->Unit()) {
            tile->SetIndicatorFaction(static_cast<int>(unit->UnitFaction()));
        }
        tile->SetIndicatorState(TerrainTile::DominatedIndicator, tile->CurrentFaction != UnitType::None,
                                0.0f);
        // Faction values start one above the array slots; those that fall outside the three slots
        // are not counted.
        const int index = static_cast<int>(tile->CurrentFaction) - 1;
        if (index >= 0 && index < static_cast<int>(dominated.size())) {
            ++dominated[static_cast<std::size_t>(index)];
        }
    }
    // The dominated-tile counters follow every redraw; the all-passed result reads them.
    if (const auto* manager = _viraDuravoGameManager.Get()) {
        const auto& counters = manager->CurrentFactionTerrain();
        for (std::size_t i = 0; i < counters.size() && i < dominated.size(); ++i) {
            counters[i]->SetValue(dominated[i]);
        }
    }
}

// Looks at the whole board whatever the faction, so true does not mean that a given side can reach
// the free tile.
bool TerrainManager::CheckAvailableTerrain(int /*faction*/) const
{
    return std::any_of(_playableTerrains.begin(), _playableTerrains.end(),
                       [](const auto& ref) { return ref.Get() != nullptr && ref->IsFreePlain(); });
}

} // namespace Vesk::Gameplay
