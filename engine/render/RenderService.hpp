#pragma once

// The drawing service. At the render stage of every frame it gathers what every
// active renderer component submits, sorts it, has the backend draw it through the
// main camera, writes a requested screenshot and presents the frame. It keeps the
// last drawn list, so tests see what a player would have seen.

#include "engine/core/EngineService.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/WorldLighting.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine::render {

class RenderService final : public EngineService
{
public:
    explicit RenderService(std::unique_ptr<Renderer> backend);

    // The current engine's render service, or null when it has none.
    static RenderService* Find();

    Camera& MainCamera() { return _camera; }
    // The light laid over world layers each frame.
    WorldLighting& Lighting() { return _lighting; }
    Renderer& Backend() { return *_backend; }
    text::TextMeasurer& Measurer() { return _backend->Measurer(); }
    Vector2 ScreenSize() const { return _backend->ScreenSize(); }
    // Used when the platform cannot tell a screen's dots per inch.
    static constexpr float DEFAULT_SCREEN_DPI = 96.0f;
    // The screen's dots per inch; DEFAULT_SCREEN_DPI (logged once) when the platform gives nothing usable.
    float ScreenDpi() const;
    // What the last frame drew, sorted.
    const DrawList& LastFrame() const { return _lastFrame; }
    // Saves the next drawn frame as a PNG; ScreenshotResult tells whether every one so far was written.
    void RequestScreenshot(std::filesystem::path file);
    std::optional<bool> ScreenshotResult() const { return _screenshotResult; }

    void OnFrameStage(FrameStage stage) override;
    // Draws one frame now (the render stage calls this).
    void RenderFrame();

private:
    std::unique_ptr<Renderer> _backend;
    Camera _camera;
    WorldLighting _lighting;
    DrawList _building;
    DrawList _lastFrame;
    std::optional<std::filesystem::path> _screenshot;
    std::optional<bool> _screenshotResult;
    mutable bool _dpiFallbackLogged = false;
};

} // namespace engine::render
