/*
 * Owns the battle map's tile list, places the special locations at setup and answers searches over
 * the units standing on the tiles. Wire supplies tiles, candidate tiles and definitions, and
 * SetupTerrainType then numbers the tiles and places locations for a battle. Most unit searches
 * walk the playable tiles afresh, so their results reflect the board at the moment of the call.
 * They return plain pointers, which callers should not hold across changes to the board.
 */
#include "game/Gameplay/TerrainManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

constexpr int DEFAULT_LOCATIONS_2P = 2;
constexpr int LOCATIONS_FALLBACK = 3;
constexpr int TYPES_PER_DRAW = 3;

template <class T>
std::vector<engine::Ref<T>> ToRefs(const std::vector<T*>& list)
{
    return {list.begin(), list.end()};
}

} // namespace

// Position carries meaning in two of these lists: a tile's index is its id for GetTile, and a
// definition's index is the numeric value of its TerrainType. Reordering either changes what the
// lookups return.
void TerrainManager::Wire(ViraDuravoGameManager& manager, std::vector<TerrainTile*> tiles,
                          std::vector<TerrainTile*> candidates2P, std::vector<TerrainTile*> candidates3P,
                          std::vector<TerrainData> definitions)
{
    _viraDuravoGameManager.Reset(&manager);
    _terrains = ToRefs(tiles);
    _playableTerrains = _terrains;
    _availableLocationTerrainData2P = ToRefs(candidates2P);
    _availableLocationTerrainData3P = ToRefs(candidates3P);
    _availableTerrainData = std::move(definitions);
    // An active component may have been enabled before it had a manager, so the subscription is
    // made now.
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void TerrainManager::OnEnable()
{
    // Cleared first, so a repeated call leaves one subscription, and none when the manager is
    // gone.
    _startOfTurnSubscription.Reset();
    if (auto* manager = _viraDuravoGameManager.Get()) {
        _startOfTurnSubscription = manager->StartOfTurn.Subscribe([this] { HandleStartOfTurn(); });
    }
}

void TerrainManager::OnDisable()
{
    _startOfTurnSubscription.Reset();
}

// An id outside the list gives null, and so does a valid id whose tile no longer exists; callers
// have to check either way.
TerrainTile* TerrainManager::GetTile(int tileId) const
{
    if (tileId < 0 || tileId >= static_cast<int>(_terrains.size())) {
        return nullptr;
    }
    return _terrains[static_cast<std::size_t>(tileId)].Get();
}

std::vector<TerrainTile*> TerrainManager::PlayableTile() const
{
    std::vector<TerrainTile*> tiles;
    for (const auto& ref : _playableTile) {
        if (TerrainTile* tile = ref.Get()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

const TerrainData* TerrainManager::DefinitionOf(TerrainType type) const
{
    const auto index = static_cast<std::size_t>(type);
    // With five definitions, values 0 to 4 are found and 5 gives null. A negative value becomes a
    // huge index in the unsigned cast and fails the same test.
    return index < _availableTerrainData.size() ? &_availableTerrainData[index] : nullptr;
}

// Later rules override earlier ones: the default of 2, then the story table, then debug mode, and
// the tutorial's 0 above all. In story mode, threat level 4 reads entry 4 of the table, while
// level 7, or a table with only three entries, falls back to 3.
int TerrainManager::LocationCount() const
{
    const auto* gameData = Core::GameData::Instance();
    int count = DEFAULT_LOCATIONS_2P;
    if (gameData != nullptr && gameData->StoryMode) {
        const auto& perThreat = gameData->NumberOfLocationOnThreatLevel;
        count = StoryThreatLevel >= 0 && StoryThreatLevel <= 6 &&
                        StoryThreatLevel < static_cast<int>(perThreat.size())
                    ? perThreat[static_cast<std::size_t>(StoryThreatLevel)]
                    : LOCATIONS_FALLBACK;
    }
    if (gameData != nullptr && gameData->isDebugMode) {
        count = LOCATIONS_FALLBACK;
    }
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr && manager->IsTutorialScene) {
        count = 0;
    }
    return count;
}

void TerrainManager::SetupTerrainType(int battleType)
{
    _playableTerrains.clear();
    for (std::size_t k = 0; k < _terrains.size(); ++k) {
        if (TerrainTile* tile = _terrains[k].Get()) {
            tile->SetIndicatorFaction(0);
            // The id is the index in the full list, not in the playable one, so GetTile still
            // finds the right tile when missing tiles were skipped.
            tile->TileID = static_cast<int>(k);
            _playableTerrains.emplace_back(tile);
        }
    }
    if (!TestMap) {
        const int count = LocationCount();
        for (int i = 0; i < count; ++i) {
            PlaceLocation(i, battleType);
        }
    }
    // Cleared only after the loop, so a forced type applies to every location of this battle and
    // to none of the next.
    NextBattleTerrainManipulator = TerrainType::None;
    // Runs after placement, when the tiles already have their locations.
    UpdateTerrainPointForAI();
}

// A type set in NextBattleTerrainManipulator skips the draw altogether. Otherwise a random type is
// chosen, then a random candidate tile from the list for the battle type. A missing definition or
// an empty candidate list leaves the map unchanged.
void TerrainManager::PlaceLocation(int index, int battleType)
{
    TerrainType type = NextBattleTerrainManipulator;
    if (type == TerrainType::None) {
        // Distinct types 1..n-1; with fewer than three definitions the draw takes what there is.
        const int kinds = static_cast<int>(_availableTerrainData.size()) - 1;
        if (kinds < 1) {
            engine::Log::Warning("No location definitions, no location placed");
            return;
        }
        std::vector<int> drawn;
        const int wanted = std::min(TYPES_PER_DRAW, kinds);
        // Repeats are thrown away and drawn again; the loop can end because wanted never exceeds
        // the number of kinds. The upper bound of Range is exclusive, hence kinds + 1.
        while (static_cast<int>(drawn.size()) < wanted) {
            const int value = engine::Random::Range(1, kinds + 1);
            if (std::find(drawn.begin(), drawn.end(), value) == drawn.end()) {
                drawn.push_back(value);
            }
        }
        // The remainder keeps the index inside a short draw: with two types drawn, location 2
        // takes entry 0.
        type = static_cast<TerrainType>(drawn[static_cast<std::size_t>(index % wanted)]);
    }
    const auto& candidates =
        battleType > 1 ? _availableLocationTerrainData3P : _availableLocationTerrainData2P;
    const TerrainData* definition = DefinitionOf(type);
    if (candidates.empty() || definition == nullptr) {
        engine::Log::Warning("No location candidate tile or definition, no location placed");
        return;
    }
    TerrainTile* tile =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]
            .Get();
    if (tile != nullptr) {
        tile->UpdateTerrainImage(*definition);
        tile->DebugTerrainPointVisible = false;
    }
}

// Asking also claims the type: the first call returns true, and later calls return false until the
// set is cleared.
bool TerrainManager::TryUseLocationEffectTypeThisTurn(TerrainType type)
{
    return _turnLocationEffectTypesUsed.insert(type).second;
}

// Follows tile order and includes buildings of every faction; the filtered searches below start
// from this list.
std::vector<TileUnit*> TerrainManager::GetAllUnitInBattleField() const
{
    std::vector<TileUnit*> units;
    for (const auto& ref : _playableTerrains) {
        if (const TerrainTile* tile = ref.Get(); tile != nullptr && tile->Unit() != nullptr) {
            units.push_back(tile->Unit());
        }
    }
    return units;
}

// Leaves out buildings, unlike CheckFactionHaveUnit, which keeps them.
std::vector<TileUnit*> TerrainManager::GetAllAlly(UnitType faction) const
{
    auto units = GetAllUnitInBattleField();
    std::erase_if(units, [&](TileUnit* unit) { return unit->IsBuilding || unit->UnitFaction() != faction; });
    return units;
}

std::vector<TileUnit*> TerrainManager::CheckFactionHaveUnit(UnitType type) const
{
    auto units = GetAllUnitInBattleField();
    std::erase_if(units, [&](TileUnit* unit) { return unit->UnitFaction() != type; });
    return units;
}

TileUnit* TerrainManager::Get1RandomUnit(UnitType faction) const
{
    const auto allies = GetAllAlly(faction);
    return allies.empty() ? nullptr : allies.front();
}

TileUnit* TerrainManager::IsFactionHaveUnitWithAbilityInPlay(UnitType faction, EffectType fxType,
                                                             EffectTargetType fxTarget,
                                                             EffectResult fxResult) const
{
    // Every cost refresh asks this, so the walk reads the tiles without building a list.
    for (const auto& ref : _playableTerrains) {
        const TerrainTile* tile = ref.Get();
        TileUnit* unit = tile == nullptr ? nullptr : tile->Unit();
        if (unit == nullptr || unit->UnitFaction() != faction) {
            continue;
        }
        // The ability in force is the unit's own or none, so the own one is read first.
        const auto& own = unit->Data().Effect;
        // The own effect is a quick filter that avoids fetching the current one for most units. It
        // can't be used when None is wanted, because a unit with an effect of its own may
        // currently have none in force.
        if (fxType == EffectType::None ||
            (own && own->Type == fxType && own->TargetType == fxTarget && own->Result == fxResult)) {
            const EffectData fx = unit->GetCurrentEffectData();
            if (fx.Type == fxType && fx.TargetType == fxTarget && fx.Result == fxResult) {
                return unit;
            }
        }
    }
    return nullptr;
}

bool TerrainManager::CheckHaveUnitThatLockTime(UnitType faction) const
{
    for (const auto& ref : _playableTerrains) {
        const TerrainTile* tile = ref.Get();
        // Ownership is judged by the tile's CurrentFaction here, not by the unit's faction.
        if (tile == nullptr || tile->CurrentFaction != faction || tile->Unit() == nullptr) {
            continue;
        }
        const EffectData fx = tile->Unit()->GetCurrentEffectData();
        if (fx.Type == EffectType::StartOfPlayerTurn &&
            (fx.Result == EffectResult::SetDay || fx.Result == EffectResult::SetNight)) {
            return true;
        }
    }
    return false;
}

// Buildings can be chosen too, since the starting list keeps them. The empty check must come
// before the draw, which needs at least one index.
TileUnit* TerrainManager::GetRandomDebuffUnitWithoutCharm(UnitType faction) const
{
    auto units = CheckFactionHaveUnit(faction);
    std::erase_if(units, [](TileUnit* unit) { return !unit->IsDebuff() || unit->WasCharmed(); });
    return units.empty()
               ? nullptr
               : units[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(units.size())))];
}

std::vector<TileUnit*> TerrainManager::CheckOpponentHaveUnit(UnitType checkerFaction) const
{
    std::vector<TileUnit*> found;
    auto consider = [&](const TerrainTile* tile) {
        TileUnit* unit = tile->Unit();
        if (unit != nullptr && unit->UnitFaction() != checkerFaction &&
            std::find(found.begin(), found.end(), unit) == found.end()) {
            found.push_back(unit);
        }
    };
    for (TerrainTile* playable : PlayableTile()) {
        for (TerrainTile* tile : playable->ConnectedTerrains()) {
            consider(tile);
        }
        for (TerrainTile* tile : playable->ConnectedRangeTerrains()) {
            consider(tile);
        }
    }
    return found;
}

TerrainTile* TerrainManager::GetRandomAvailableTile() const
{
    auto tiles = PlayableTile();
    std::erase_if(tiles, [](TerrainTile* tile) { return !tile->IsFreePlain(); });
    return tiles.empty()
               ? nullptr
               : tiles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tiles.size())))];
}

// Filters a copy of the centre tile's connections, so the tile's own list stays whole. Null comes
// back both for a missing centre and when no neighbour is free.
TerrainTile* TerrainManager::GetRandomEmptyAdjacentTile(const TerrainTile* centerTile)
{
    if (centerTile == nullptr) {
        return nullptr;
    }
    auto tiles = centerTile->ConnectedTerrains();
    std::erase_if(tiles, [](TerrainTile* tile) { return !CanSummonOnTile(tile); });
    return tiles.empty()
               ? nullptr
               : tiles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tiles.size())))];
}

bool TerrainManager::CanSummonOnTile(const TerrainTile* terrain)
{
    return terrain != nullptr && terrain->IsFreePlain();
}

void TerrainManager::ClearTargetIndicator()
{
    // Walks the full tile list, so indicators are cleared even on tiles not in the playable list.
    for (const auto& ref : _terrains) {
        if (TerrainTile* tile = ref.Get()) {
            tile->ClearTargetIndicator();
        }
    }
}

} // namespace Vesk::Gameplay
