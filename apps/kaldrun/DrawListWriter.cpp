/*
 * Writes the texts of a screenshot's frame as JSON beside the picture. A request only stores the
 * target path. The next Render stage takes the renderer's last frame, writes the file and drops
 * the request, whether or not the writing worked. Describe does the conversion from its arguments
 * alone and returns two lists, texts and the panels that cover them, tied together by text index.
 */
#include "DrawListWriter.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/RenderService.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Vesk {

void DrawListWriter::ScreenshotRequested(const std::filesystem::path& picture)
{
    // Holds a single request: a second one before the next Render stage replaces the first.
    _pending = FileFor(picture);
}

void DrawListWriter::OnFrameStage(engine::FrameStage stage)
{
    if (stage != engine::FrameStage::Render || !_pending) {
        return;
    }
    // Copied before the reset, which would destroy the stored path. Resetting ahead of the writing
    // means a failure is logged once and not tried again on each frame.
    const std::filesystem::path file = *_pending;
    _pending.reset();
    std::ofstream out(file, std::ios::binary);
    out << Describe(_renderer.LastFrame(), _renderer.ScreenSize());
    // One test covers both cases: a stream that failed to open ignores the output and stays in its
    // failed state.
    if (!out) {
        engine::Log::Error("The draw list \"" + file.string() + "\" could not be written");
        return;
    }
    engine::Log::Info("Draw list written to " + file.string());
}

std::filesystem::path DrawListWriter::FileFor(const std::filesystem::path& picture)
{
    std::filesystem::path file = picture;
    // Only the last extension is replaced, so "run.1.png" gives "run.1.drawlist.json".
    file.replace_extension(".drawlist.json");
    return file;
}

std::string DrawListWriter::Describe(const engine::render::DrawList& list, engine::Vector2 screen)
{
    nlohmann::json texts = nlohmann::json::array();
    nlohmann::json covers = nlohmann::json::array();
    // The commands are walked in draw order, which is what lets a panel's "over" count tell the
    // texts below it from those drawn later.
    for (const engine::render::DrawCommand& command : list.Commands()) {
        // An opaque screen panel hides the texts drawn before it under it.
        if (command.Kind == engine::render::DrawKind::Rectangle && command.Space == engine::render::DrawSpace::Screen &&
            command.Filled && command.Rotation == 0.0f && command.Tint.a >= 1.0f) {
            // A rectangle's position is its centre: centre x 100 and width 40 give a left of 80.
            // An "over" of 3 means that texts 0, 1 and 2 were drawn before this panel.
            nlohmann::json cover = {{"left", command.Position.x - command.Size.x / 2.0f},
                                    {"bottom", command.Position.y - command.Size.y / 2.0f},
                                    {"width", command.Size.x},
                                    {"height", command.Size.y},
                                    {"over", texts.size()}};
            if (command.ClipEnabled) {
                cover["clip"] = {command.Clip.x, command.Clip.y, command.Clip.width, command.Clip.height};
            }
            covers.push_back(std::move(cover));
        }
        if (command.Kind != engine::render::DrawKind::Text) {
            continue;
        }
        // Here the position is written unchanged as left and top, unlike the rectangles above,
        // which are given by left and bottom.
        nlohmann::json text = {{"space", command.Space == engine::render::DrawSpace::Screen ? "screen" : "world"},
                               {"left", command.Position.x},
                               {"top", command.Position.y},
                               {"width", command.Size.x},
                               {"height", command.Size.y},
                               {"px", command.FontSize},
                               {"text", command.Text}};
        // The clip entry exists only when clipping is on, so a reader has to allow for its
        // absence.
        if (command.ClipEnabled) {
            text["clip"] = {command.Clip.x, command.Clip.y, command.Clip.width, command.Clip.height};
        }
        texts.push_back(std::move(text));
    }
    // Non-ASCII text is kept as UTF-8 rather than escaped. Invalid bytes become replacement
    // characters, where the default handler would throw.
    return nlohmann::json{{"width", screen.x}, {"height", screen.y}, {"texts", std::move(texts)}, {"covers", std::move(covers)}}
               .dump(1, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

} // namespace Vesk
