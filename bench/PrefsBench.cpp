// Loading a preferences file of N keys spread over the four collections: unscrambling,
// parsing and inserting every pair.

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsStore.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using engine::prefs::NullPrefsBackend;
using engine::prefs::NullPrefsStorage;
using engine::prefs::PrefsStore;

constexpr const char* PASSPHRASE = "abcdefghijklmno";

void BM_PrefsLoad(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    auto storage = std::make_shared<NullPrefsStorage>();
    {
        PrefsStore source(std::make_unique<NullPrefsBackend>(storage), PASSPHRASE);
        for (int i = 0; i < state.range(0); ++i) {
            const std::string key = "NODE_PLAYED_" + std::to_string(i);
            switch (i % 4) {
            case 0:
                source.SetString(key, "value " + std::to_string(i));
                break;
            case 1:
                source.SetInt(key, i);
                break;
            case 2:
                source.SetFloat(key, static_cast<float>(i) * 0.5f);
                break;
            default:
                source.SetBool(key, true);
                break;
            }
        }
        source.Save();
    }
    for (auto _ : state) {
        PrefsStore store(std::make_unique<NullPrefsBackend>(storage), PASSPHRASE);
        benchmark::DoNotOptimize(store.Load());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
