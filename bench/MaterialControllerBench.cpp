// One engine frame of 1,000 unit material controllers whose values did not change:
// each should cost only its comparison.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/Animation/UnitSpriteMaterialAnimationController.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_FrameOfUnchangedMaterialControllers(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto& object = engine::GameObject::Create("Unit" + std::to_string(i));
        object.AddComponent<engine::render::SpriteRenderer>().Sprite = "Gameplay/Units/1";
        auto& look = object.AddComponent<Vesk::Animation::UnitSpriteMaterialAnimationController>();
        look.MainTex = "Gameplay/Icons/Attack";
        look.UnitFlipFaction = i % 2 == 0 ? 1.0f : -1.0f;
    }
    // The first frame pushes everything; the measured ones find nothing changed.
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
    }
    state.counters["controllers"] = 1000;
}
BENCHMARK(BM_FrameOfUnchangedMaterialControllers)->Unit(benchmark::kMicrosecond);

} // namespace
