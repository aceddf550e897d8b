// The bot's benchmarks.
//
// Planning: one planning pass at Hard on the worked board (5 hand units, 15 playable
// tiles, 5 re-commandable units with 15 reachable tiles each; target at most 1 ms) and
// the same pass with far sight making every free tile reachable (at most 4 ms). They
// build their boards through the bot's own planning entry and belong in this section.
//
// Whole battles: Hard against Easy on the fast clock, each battle its own seed and
// engine, set-up included (target 500 battles a second per core).

#include "BotBattleRunner.hpp"

#include "engine/core/Log.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// --- planning passes

// --- whole battles

constexpr std::uint32_t SEEDS = 64;

void BM_HardAgainstEasyBattle(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    std::uint32_t seed = 0;
    double turns = 0.0;
    for (auto _ : state) {
        seed = seed % SEEDS + 1;
        const Vesk::BotBattleOutcome outcome =
            Vesk::BotBattleRunner::Play({Vesk::BotPlayer::Hard, Vesk::BotPlayer::Easy}, seed, true);
        turns += outcome.Turns;
        if (!outcome.Failure.empty()) {
            state.SkipWithError(("seed " + std::to_string(seed) + ": " + outcome.Failure).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["battles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HardAgainstEasyBattle)->Unit(benchmark::kMillisecond);

} // namespace
