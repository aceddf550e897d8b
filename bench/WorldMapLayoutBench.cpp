// Dealing a 24-slot world map: the authored largest map as a player meets it, and a
// map of the same size whose deal can never reach zero same-type neighbours, so every
// call makes all 200 attempts.

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Gameplay/Map/WorldMapLayout.hpp"
#include "game/Scenes/WorldMapData.hpp"

#include <benchmark/benchmark.h>

namespace {

using Vesk::Gameplay::WorldMapLayout;

constexpr int COLUMNS = 6;
constexpr int ROWS = 4;
constexpr int BATTLE = 1;
constexpr int EVENT = 2;
constexpr int SHOP = 3;
constexpr int TAVERN = 4;

struct Map
{
    std::vector<WorldMapLayout::Slot> Slots;
    std::vector<WorldMapLayout::Group> Groups;
};

Map AllAttemptsMap()
{
    Map map;
    for (int column = 0; column < COLUMNS; ++column) {
        for (int row = 0; row < ROWS; ++row) {
            WorldMapLayout::Slot slot;
            // Battles outnumber everything else, so some always stand side by side.
            slot.NodeType = row == 0 ? (column % 2 == 0 ? SHOP : TAVERN) : (row == 3 ? EVENT : BATTLE);
            slot.Locked = column == 0;
            if (column + 1 < COLUMNS) {
                const int next = (column + 1) * ROWS;
                slot.Reachable = {next + row, next + (row + 1) % ROWS};
            }
            map.Slots.push_back(slot);
        }
    }
    map.Groups = {{true, {SHOP, TAVERN}}, {true, {BATTLE, EVENT}}};
    return map;
}

// The last world's authored map, the largest.
Map AuthoredMap()
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    std::vector<std::string> errors;
    const auto data = Vesk::WorldMapData::Load(engine.GetResources(), Vesk::WorldMapData::WORLD_COUNT - 1, errors);
    Map map;
    if (!data) {
        return map;
    }
    for (const auto& node : data->Nodes) {
        map.Slots.push_back({static_cast<int>(node.Type), node.LockPosition, node.Reachable});
    }
    for (const auto& group : data->ShuffleGroups) {
        WorldMapLayout::Group types{group.Enabled, {}};
        for (const auto type : group.NodeTypes) {
            types.NodeTypes.push_back(static_cast<int>(type));
        }
        map.Groups.push_back(std::move(types));
    }
    return map;
}

void Deal(benchmark::State& state, const Map& map)
{
    engine::Random::InitState(2024);
    WorldMapLayout::Mapping mapping;
    for (auto _ : state) {
        mapping = WorldMapLayout::GenerateLayoutMapping(map.Slots, map.Groups);
        benchmark::DoNotOptimize(mapping.data());
    }
    std::vector<int> shuffled;
    for (const auto& instruction : WorldMapLayout::BuildShuffleInstructions(map.Slots, map.Groups)) {
        shuffled.insert(shuffled.end(), instruction.begin(), instruction.end());
    }
    state.counters["slots"] = static_cast<double>(map.Slots.size());
    // Above zero: the last deal (and so every deal) ran all its attempts.
    state.counters["conflicts"] = WorldMapLayout::CountAdjacentNodeTypeConflicts(map.Slots, mapping, shuffled);
}

void BM_DealAllAttempts(benchmark::State& state) { Deal(state, AllAttemptsMap()); }
BENCHMARK(BM_DealAllAttempts)->Unit(benchmark::kMicrosecond);

void BM_DealAuthoredLargestMap(benchmark::State& state) { Deal(state, AuthoredMap()); }
BENCHMARK(BM_DealAuthoredLargestMap)->Unit(benchmark::kMicrosecond);

} // namespace
