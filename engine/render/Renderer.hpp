#pragma once

// The drawing backend: it opens (or pretends to open) a screen, draws a sorted draw
// list through the camera, saves the drawn frame as a picture and presents it.
// Game code never talks to it directly; the render service does.

#include "engine/core/Vector2.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/text/TextMeasurer.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::render {

class Renderer
{
public:
    virtual ~Renderer() = default;
    // The drawable size in pixels.
    virtual Vector2 ScreenSize() const = 0;
    // The dots per inch of the screen the window is on, as the platform reports it; 0 when unknown.
    virtual float ScreenDpi() const = 0;
    // Draws a sorted list into the frame being built.
    virtual void Draw(const DrawList& list, const Camera& camera) = 0;
    // Writes the frame being built as a PNG; false (with a log line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Shows the frame being built.
    virtual void Present() = 0;
    // How many frames have been presented.
    virtual long FramesPresented() const = 0;
    // Measures text the way this backend draws it.
    virtual text::TextMeasurer& Measurer() = 0;
};

struct RendererOptions
{
    // "null" or "sdl".
    std::string Backend = "null";
    Vector2 ScreenSize{1280.0f, 720.0f};
    std::string WindowTitle = "Kaldrun";
    // Draws into memory with the software renderer, with no window.
    bool Offscreen = false;
    // The software renderer keeps copies of sprites stretched to their drawn size.
    bool StretchedSpriteCopies = true;
};

// Builds the named backend; logs and falls back to the null renderer when it cannot.
std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options);

} // namespace engine::render
