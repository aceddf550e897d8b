// Combat resolution of one deployment on the shipped board with every tile occupied by
// shipped units of both sides, its timed waits set to zero (target under 200 us of CPU).
// The board is refilled outside the timed region before every deployment.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Vesk::Gameplay::TerrainManager;
using Vesk::Gameplay::TerrainTile;
using Vesk::Gameplay::TileUnit;
using Vesk::Gameplay::UnitState;
using Vesk::Gameplay::UnitType;
using Vesk::Gameplay::ViraDuravoGameManager;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_FRAMES = 600;
// Shipped units with mixed sides (from the first story decks).
constexpr std::array<int, 10> UNIT_IDS = {8, 10, 104, 60, 36, 84, 38, 28, 2, 24};

class FullBoard
{
public:
    FullBoard() : _engine(engine::EngineConfig{KALDRUN_ASSETS_DIR})
    {
        engine::Log::SetConsoleEnabled(false);
        auto& scene = _engine.ActiveScene();
        _data = &scene.CreateObject("GameData").AddComponent<Vesk::Core::GameData>();
        _engine.RunFrame(FRAME);
        Vesk::BuildBattleScene(scene, Vesk::BattleSceneConfig{});
        _manager = _engine.FindObjectOfType<ViraDuravoGameManager>(true);
        _board = _engine.FindObjectOfType<TerrainManager>(true);
        for (const auto& tile : _board->Terrains()) {
            tile->ClearTerrainLocation();
        }
        _board->SetCombatDelays(0.0f, 0.0f, 0.0f, 0.0f);
        _engine.RunFrame(FRAME);
    }

    // Clears the units of the last round and puts a fresh unit on every tile; returns the
    // tile in the middle, whose unit waits to deploy.
    TerrainTile& Refill(int round)
    {
        for (const auto& ref : _placed) {
            if (TileUnit* unit = ref.Get()) {
                if (TerrainTile* tile = unit->CurrentTerrain(); tile != nullptr && tile->Unit() == unit) {
                    tile->SetUnit(nullptr);
                }
                engine::Engine::Current().Destroy(unit->GetGameObject());
            }
        }
        _placed.clear();
        for (const auto& tile : _board->Terrains()) {
            if (tile->Unit() != nullptr && !tile->Unit()->IsBuilding) {
                tile->SetUnit(nullptr);
            }
        }
        _manager->Combating = false;
        _manager->IsSummoning = false;
        _manager->SummonQueue.clear();
        _engine.RunFrame(FRAME);
        engine::Random::InitState(static_cast<std::uint32_t>(round));
        const auto& tiles = _board->Terrains();
        TerrainTile& centre = *tiles[tiles.size() / 2];
        int index = 0;
        for (const auto& ref : tiles) {
            TerrainTile& tile = *ref;
            if (tile.Unit() != nullptr) {
                continue;
            }
            const auto faction = index % 2 == 0 ? UnitType::Blue : UnitType::Red;
            TileUnit& unit =
                NewUnit(UNIT_IDS[static_cast<std::size_t>(index + round) % UNIT_IDS.size()], faction);
            for (int turn = index % 6; turn > 0; --turn) {
                unit.Rotate(true, false);
            }
            unit.SetCurrentTerrain(&tile);
            tile.SetUnit(&unit);
            if (&tile == &centre) {
                unit.SetCurrentState(UnitState::Commanding);
            } else {
                // Standing there already: the tile is held, no combat of its own.
                unit.SetCurrentState(UnitState::Deploy);
                tile.CurrentFaction = faction;
            }
            ++index;
        }
        return centre;
    }

    // The deployment of the waiting unit and its whole combat resolution.
    int Deploy(TerrainTile& centre)
    {
        _manager->Combating = true;
        centre.Deploy(false);
        return RunUntilIdle();
    }

    int TileCount() const { return static_cast<int>(_board->Terrains().size()); }

private:
    TileUnit& NewUnit(int id, UnitType faction)
    {
        auto& unit = _engine.ActiveScene().CreateObject("BenchUnit").AddComponent<TileUnit>();
        unit.Setup(*_manager, *_board);
        unit.CreateUnit(*_data->UnitList.at(static_cast<std::size_t>(id)), faction, false);
        unit.ResetUnitStat();
        _placed.emplace_back(&unit);
        return unit;
    }

    int RunUntilIdle()
    {
        int frames = 0;
        while (_board->CalculateAttackRunning && frames < MAX_FRAMES) {
            _engine.RunFrame(FRAME);
            ++frames;
        }
        return frames;
    }

    engine::Engine _engine;
    Vesk::Core::GameData* _data = nullptr;
    ViraDuravoGameManager* _manager = nullptr;
    TerrainManager* _board = nullptr;
    std::vector<engine::Ref<TileUnit>> _placed;
};

void BM_ResolveOneDeploymentOnAFullBoard(benchmark::State& state)
{
    FullBoard board;
    int round = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TerrainTile& centre = board.Refill(++round);
        state.ResumeTiming();
        frames += board.Deploy(centre);
    }
    state.counters["tiles"] = board.TileCount();
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResolveOneDeploymentOnAFullBoard)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
