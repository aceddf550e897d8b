#include "engine/render/RenderService.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/FrameStats.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RendererComponent.hpp"

#include <cmath>

namespace engine::render {

RenderService::RenderService(std::unique_ptr<Renderer> backend) : _backend(std::move(backend))
{
    _camera.SetScreenSize(_backend->ScreenSize());
}

RenderService* RenderService::Find()
{
    return Engine::HasCurrent() ? Engine::Current().GetService<RenderService>() : nullptr;
}

float RenderService::ScreenDpi() const
{
    // Beyond this a reported figure is taken for garbage.
    constexpr float MAX_SCREEN_DPI = 4000.0f;
    const float dpi = _backend->ScreenDpi();
    if (std::isfinite(dpi) && dpi > 0.0f && dpi <= MAX_SCREEN_DPI) {
        return dpi;
    }
    if (!_dpiFallbackLogged) {
        _dpiFallbackLogged = true;
        Log::Warning("The screen's DPI is unknown; using " + std::to_string(static_cast<int>(DEFAULT_SCREEN_DPI)));
    }
    return DEFAULT_SCREEN_DPI;
}

void RenderService::RequestScreenshot(std::filesystem::path file)
{
    _screenshot = std::move(file);
}

void RenderService::OnFrameStage(FrameStage stage)
{
    if (stage == FrameStage::Render) {
        RenderFrame();
    }
}

void RenderService::RenderFrame()
{
    FrameStats* stats = Engine::Current().GetFrameStats();
    FrameStats::StageTimer walk(stats, FrameStats::Stage::Ui);
    _camera.SetScreenSize(_backend->ScreenSize());
    _building.Clear();
    for (RendererComponent* renderer : Engine::Current().FindObjectsOfType<RendererComponent>()) {
        renderer->Submit(_building);
    }
    _lighting.Apply(_building.Commands());
    _building.Sort();
    walk.Stop();
    const FrameStats::StageTimer draw(stats, FrameStats::Stage::Draw);
    _backend->Draw(_building, _camera);
    if (_screenshot) {
        const bool saved = _backend->SaveScreenshot(*_screenshot);
        _screenshotResult = _screenshotResult.value_or(true) && saved;
        _screenshot.reset();
    }
    _backend->Present();
    std::swap(_building, _lastFrame);
}

} // namespace engine::render
