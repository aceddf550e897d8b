// One frame of a scene of 300 sprites and 100 world texts plus a UI of 60 labelled
// buttons, drawn by the null renderer and by the SDL software renderer off-screen.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void BuildScene()
{
    for (int i = 0; i < 300; ++i) {
        auto& sprite = GameObject::Create("Unit").AddComponent<render::SpriteRenderer>();
        sprite.Sprite = "Gameplay/Units/Unit" + std::to_string(i % 12);
        sprite.SortingOrder = i % 7;
        sprite.GetGameObject().SetPosition(
            {static_cast<float>(i % 20) * 0.5f - 5.0f, static_cast<float>(i / 20) * 0.6f - 4.0f});
    }
    for (int i = 0; i < 100; ++i) {
        auto& label = GameObject::Create("Label").AddComponent<render::TextRenderer>();
        label.SetText("HP <color=#FF4040>" + std::to_string(i) + "</color>");
        label.GetGameObject().SetPosition(
            {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) * 0.8f - 4.0f});
        text::TextStyle style = label.Block.Style();
        style.FontSize = 0.3f;
        label.Block.SetStyle(style);
    }
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<ui::Canvas>();
    for (int i = 0; i < 60; ++i) {
        GameObject& button = GameObject::Create("Button", &root);
        ui::RectTransform& rect = ui::RectTransform::Of(button);
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.AnchoredPosition = {100.0f + static_cast<float>(i % 10) * 170.0f,
                                 100.0f + static_cast<float>(i / 10) * 90.0f};
        rect.SizeDelta = {160, 80};
        button.AddComponent<ui::Image>();
        button.AddComponent<ui::Button>();
        GameObject& caption = GameObject::Create("Caption", &button);
        ui::RectTransform::Of(caption).Stretch();
        caption.AddComponent<ui::Text>().SetText("Button " + std::to_string(i));
    }
}

void RunDrawFrame(benchmark::State& state, const char* backend)
{
    Log::SetConsoleEnabled(false);
    Engine engine;
    render::RendererOptions options;
    options.Backend = backend;
    options.Offscreen = true;
    engine.AddService(std::make_unique<render::RenderService>(render::CreateRenderer(options)));
    BuildScene();
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
    }
    Log::SetConsoleEnabled(true);
}

void BM_DrawFrameNull(benchmark::State& state)
{
    RunDrawFrame(state, "null");
}

void BM_DrawFrameSdlSoftware(benchmark::State& state)
{
    RunDrawFrame(state, "sdl");
}

} // namespace

BENCHMARK(BM_DrawFrameNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameSdlSoftware)->Unit(benchmark::kMillisecond);
