#pragma once

// A renderer with no window, for headless runs and tests.

#include "engine/render/Renderer.hpp"

namespace engine::render {

class NullRenderer final : public Renderer
{
public:
    explicit NullRenderer(Vector2 screenSize) : _screenSize(screenSize) {}
    Vector2 ScreenSize() const override { return _screenSize; }
    void BeginFrame() override {}
    void EndFrame() override { ++_frames; }
    long FramesPresented() const override { return _frames; }

private:
    Vector2 _screenSize;
    long _frames = 0;
};

} // namespace engine::render
