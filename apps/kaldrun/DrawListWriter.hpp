#pragma once

// Writes the draw list's texts of every screenshot frame beside the picture, as
// NAME.drawlist.json, so a checker can read what each text's box and size were.
// It is added after the render service, so at the render stage the frame just drawn
// is the service's last frame.

#include "engine/core/EngineService.hpp"
#include "engine/render/DrawList.hpp"

#include <filesystem>
#include <optional>

namespace engine::render {
class RenderService;
}

namespace Vesk {

class DrawListWriter final : public engine::EngineService
{
public:
    explicit DrawListWriter(const engine::render::RenderService& renderer) : _renderer(renderer) {}

    // The screenshot about to be written; its draw list follows it.
    void ScreenshotRequested(const std::filesystem::path& picture);
    void OnFrameStage(engine::FrameStage stage) override;

    // The file beside the picture: NAME.png gives NAME.drawlist.json.
    static std::filesystem::path FileFor(const std::filesystem::path& picture);
    // The texts as JSON: the screen size and, per text command, its space, its box (left,
    // top, width, height in pixels from the bottom-left, y up), font px, clip and string.
    static std::string Describe(const engine::render::DrawList& list, engine::Vector2 screen);

private:
    const engine::render::RenderService& _renderer;
    std::optional<std::filesystem::path> _pending;
};

} // namespace Vesk
