// One engine frame with 5,000 active components and 1,000 running sequences.

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/sequence/Sequence.hpp"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Component
{
public:
    int Ticks = 0;

protected:
    void Update() override { ++Ticks; }
};

engine::Sequence Pulse()
{
    for (;;) {
        co_await engine::WaitSeconds(0.25f, engine::Clock::Scaled);
        co_await engine::NextFrame();
    }
}

void BM_FrameWithComponentsAndSequences(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine;
    for (int i = 0; i < 5000; ++i) {
        auto& object = engine::GameObject::Create("Object" + std::to_string(i));
        auto& ticker = object.AddComponent<Ticker>();
        if (i < 1000) {
            ticker.StartSequence(Pulse());
        }
    }
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
    }
    state.counters["components"] = 5000;
    state.counters["sequences"] = 1000;
}
BENCHMARK(BM_FrameWithComponentsAndSequences)->Unit(benchmark::kMicrosecond);

} // namespace
