// A whole headless local versus battle of two shipped versus decks, both sides played by
// the whole-battle tests' script, with and without fast-forward (target 1,000 battles a
// second per core). Engine start, content load, scene build and battle set-up happen
// outside the timed region; each battle has its own seed.

#include "tests/support/ScriptedBattle.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t SEEDS = 16;

void BM_WholeBattle(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    const bool fastForward = state.range(0) != 0;
    std::uint32_t seed = 0;
    double framesRun = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        seed = seed % SEEDS + 1;
        auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{KALDRUN_ASSETS_DIR});
        const auto parts = test::ScriptedBattle::Build(*engine, seed, false);
        engine->RunFrame(test::ScriptedBattle::FRAME);
        test::ScriptedBattle::SetupLocalVersus(parts, 47, 48, false);
        test::ScriptedBattle script(*engine, parts);
        script.SetFastForward(fastForward);
        state.ResumeTiming();

        const std::string failure = script.PlayToTheEnd(seed);

        state.PauseTiming();
        framesRun += static_cast<double>(script.FramesRun());
        {
            const engine::Engine::ActiveScope scope(*engine);
            frames += static_cast<double>(engine::Time::FrameCount());
        }
        if (!failure.empty()) {
            state.SkipWithError(("seed " + std::to_string(seed) + ": " + failure).c_str());
        }
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    // Per battle: the frames of game time it lasted and those actually run.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["frames_run"] = benchmark::Counter(framesRun, benchmark::Counter::kAvgIterations);
    state.SetLabel(fastForward ? "fast-forward" : "every frame");
}
BENCHMARK(BM_WholeBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the battle scene with the null backends once both hands are dealt and the
// first side may act (target under 0.3 ms).
void BM_BattleSceneFrame(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    const auto parts = test::ScriptedBattle::Build(*engine, 1, false);
    engine->RunFrame(test::ScriptedBattle::FRAME);
    test::ScriptedBattle::SetupLocalVersus(parts, 47, 48, false);
    const engine::Engine::ActiveScope scope(*engine);
    for (int frame = 0; frame < 600 && !test::ScriptedBattle::ReadyToAct(*parts.Battle); ++frame) {
        engine->RunFrame(test::ScriptedBattle::FRAME);
    }
    if (!test::ScriptedBattle::ReadyToAct(*parts.Battle)) {
        state.SkipWithError("the battle never opened");
        return;
    }
    for (auto _ : state) {
        engine->RunFrame(test::ScriptedBattle::FRAME);
    }
}
BENCHMARK(BM_BattleSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
