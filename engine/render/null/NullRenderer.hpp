#pragma once

// A renderer with no window, for headless runs and tests: it draws nothing, and its
// text measurer gives the same widths on every machine. What would have been drawn
// is kept by the render service (RenderService::LastFrame).

#include "engine/render/Renderer.hpp"
#include "engine/text/NullTextMeasurer.hpp"

namespace engine::render {

class NullRenderer final : public Renderer
{
public:
    explicit NullRenderer(Vector2 screenSize) : _screenSize(screenSize) {}
    Vector2 ScreenSize() const override { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    float ScreenDpi() const override { return _screenDpi; }
    // Tests stand for other screens with this; 0 stands for a platform that does not know.
    void SetScreenDpi(float dpi) { _screenDpi = dpi; }
    void Draw(const DrawList& list, const Camera&) override { _lastCount = list.Size(); }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void Present() override { ++_frames; }
    long FramesPresented() const override { return _frames; }
    text::TextMeasurer& Measurer() override { return _measurer; }
    // How many commands the last frame drew.
    std::size_t LastCommandCount() const { return _lastCount; }

private:
    Vector2 _screenSize;
    float _screenDpi = 96.0f;
    long _frames = 0;
    std::size_t _lastCount = 0;
    text::NullTextMeasurer _measurer;
};

} // namespace engine::render
