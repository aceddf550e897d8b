// The combat preview of a unit waiting on its tile, on the shipped board with every
// other tile that is not a location held by a shipped unit of either side (target under
// 250 us of CPU). The timed region is what a turn of the waiting unit costs: the board's
// preview marks cleared, then the preview computed again. Nothing outside the preview
// fields changes, so the board is set up once.

#include "bench/StandUnit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace Vesk::Gameplay;

constexpr float STEP = 1.0f / 60.0f;
// Shipped units with strikes, war cries, TagTeam, Solitary and affected-tile abilities.
constexpr std::array<int, 10> BOARD_UNIT_IDS = {8, 28, 32, 42, 72, 74, 77, 78, 88, 96};
constexpr int COMMANDED_ID = 28;

void BM_CommandPreviewOnAFullBoard(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    auto& scene = engine.ActiveScene();
    auto* data = &scene.CreateObject("GameData").AddComponent<Vesk::Core::GameData>();
    engine.RunFrame(STEP);
    Vesk::BuildBattleScene(scene, Vesk::BattleSceneConfig{});
    auto* manager = engine.FindObjectOfType<ViraDuravoGameManager>(true);
    auto* board = engine.FindObjectOfType<TerrainManager>(true);

    const auto stand = [&](int id, UnitType faction, TerrainTile& tile, UnitState unitState) -> TileUnit& {
        return bench::StandUnit(scene, *manager, *board, *data, id, faction, tile, unitState);
    };
    const auto& tiles = board->Terrains();
    TerrainTile* centre = tiles[tiles.size() / 2].Get();
    while (centre->IsLocation() || centre->Unit() != nullptr) {
        centre = centre->ConnectedTerrains().front();
    }
    TileUnit& commanded = stand(COMMANDED_ID, UnitType::Blue, *centre, UnitState::Commanding);
    int placed = 0;
    for (const auto& ref : tiles) {
        if (ref->Unit() == nullptr && !ref->IsLocation()) {
            const auto id = BOARD_UNIT_IDS[static_cast<std::size_t>(placed) % BOARD_UNIT_IDS.size()];
            stand(id, placed % 2 == 0 ? UnitType::Red : UnitType::Blue, *ref, UnitState::Deploy);
            ++placed;
        }
    }
    engine.RunFrame(STEP);

    for (auto _ : state) {
        commanded.ClearTileIndicator();
        commanded.UpdateIndicator();
        benchmark::DoNotOptimize(commanded.TempChangOnHP);
    }
    state.counters["units"] = placed + 1;
}
BENCHMARK(BM_CommandPreviewOnAFullBoard)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
