#pragma once

// The drawing backend: it opens (or pretends to open) a screen and presents each
// frame. Game code never talks to it directly.

#include "engine/core/Vector2.hpp"

#include <memory>
#include <string_view>

namespace engine::render {

class Renderer
{
public:
    virtual ~Renderer() = default;
    // The drawable size in pixels.
    virtual Vector2 ScreenSize() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // How many frames have been presented.
    virtual long FramesPresented() const = 0;
};

// Builds the backend named "null" (the only one so far); logs and falls back to null for others.
std::unique_ptr<Renderer> CreateRenderer(std::string_view backend, Vector2 screenSize);

} // namespace engine::render
