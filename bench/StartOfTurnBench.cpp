// One start of turn on the shipped board with every tile but the locations occupied by
// shipped units of both sides, many with turn, time-of-day and trait abilities, the
// combat waits set to zero (target under 300 us of CPU). The timed region is the start
// of turn and the frames until its pushes, summons and devours have settled; the board
// is filled afresh outside the timed region before every start.

#include "bench/StandUnit.hpp"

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

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Vesk::Gameplay::TerrainManager;
using Vesk::Gameplay::TileUnit;
using Vesk::Gameplay::UnitType;
using Vesk::Gameplay::ViraDuravoGameManager;

constexpr float STEP = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 600;
// Shipped units: plain fighters, day and night traits, Solitary, TagTeam, start-of-turn
// time changes, summons, charms and devours.
constexpr std::array<int, 12> TURN_UNIT_IDS = {8, 28, 32, 42, 72, 74, 77, 78, 80, 81, 88, 96};

class OccupiedBoard
{
public:
    OccupiedBoard() : _engine(engine::EngineConfig{KALDRUN_ASSETS_DIR})
    {
        engine::Log::SetConsoleEnabled(false);
        auto& scene = _engine.ActiveScene();
        _data = &scene.CreateObject("GameData").AddComponent<Vesk::Core::GameData>();
        _engine.RunFrame(STEP);
        Vesk::BuildBattleScene(scene, Vesk::BattleSceneConfig{});
        _manager = _engine.FindObjectOfType<ViraDuravoGameManager>(true);
        _board = _engine.FindObjectOfType<TerrainManager>(true);
        _board->SetCombatDelays(0.0f, 0.0f, 0.0f, 0.0f);
    }

    // Takes every unit but the headquarters off and puts a fresh one on each tile that is
    // not a location, the sides alternating.
    void Occupy(int round)
    {
        // The units of the last start, wherever they went (a devoured one waits in a pile).
        for (const auto& ref : _board->Terrains()) {
            if (TileUnit* unit = ref->Unit(); unit != nullptr && !unit->IsBuilding) {
                ref->SetUnit(nullptr);
            }
        }
        for (const auto& ref : _units) {
            if (TileUnit* unit = ref.Get()) {
                engine::Engine::Current().Destroy(unit->GetGameObject());
            }
        }
        _units.clear();
        _manager->IsSummoning = false;
        _manager->SummonQueue.clear();
        _engine.RunFrame(STEP);
        engine::Random::InitState(static_cast<std::uint32_t>(round));
        int index = round;
        for (const auto& ref : _board->Terrains()) {
            if (ref->Unit() != nullptr || ref->IsLocation()) {
                continue;
            }
            const auto faction = index % 2 == 0 ? UnitType::Blue : UnitType::Red;
            const int id = TURN_UNIT_IDS[static_cast<std::size_t>(index) % TURN_UNIT_IDS.size()];
            _units.emplace_back(
                &bench::StandUnit(_engine.ActiveScene(), *_manager, *_board, *_data, id, faction, *ref));
            ++index;
        }
        _engine.RunFrame(STEP);
    }

    // A start of turn of the side at the index and the frames until it has settled.
    int StartTurn(int playerIndex)
    {
        _manager->SetCurrentPlayerTurnIndex(playerIndex);
        _manager->StartOfTurn.Raise();
        _manager->EndStartOfTurn.Raise();
        int frames = 0;
        while (Busy() && frames < FRAME_LIMIT) {
            _engine.RunFrame(STEP);
            ++frames;
        }
        return frames;
    }

    int TileCount() const { return static_cast<int>(_board->Terrains().size()); }

private:
    bool Busy() const
    {
        const auto units = _board->GetAllUnitInBattleField();
        return _manager->IsSummonSequenceActive() || _board->CalculateAttackRunning ||
               std::any_of(units.begin(), units.end(),
                           [](const TileUnit* unit) { return unit->IsKnockBacking; });
    }

    engine::Engine _engine;
    Vesk::Core::GameData* _data = nullptr;
    ViraDuravoGameManager* _manager = nullptr;
    TerrainManager* _board = nullptr;
    std::vector<engine::Ref<TileUnit>> _units;
};

void BM_OneStartOfTurnOnAnOccupiedBoard(benchmark::State& state)
{
    OccupiedBoard board;
    int turn = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.Occupy(turn);
        state.ResumeTiming();
        frames += board.StartTurn(turn++ % 2);
    }
    state.counters["tiles"] = board.TileCount();
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneStartOfTurnOnAnOccupiedBoard)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
