/*
 * Lays out the text block, centres its box on the object and turns the layout into world-space
 * commands. They are gathered in a local list first, so that each one goes through Emit.
 */
#include "engine/render/TextRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/TextDrawing.hpp"
#include "engine/text/NullTextMeasurer.hpp"

namespace engine::render {

void TextRenderer::Submit(DrawList& list)
{
    static text::NullTextMeasurer fallback;
    RenderService* service = RenderService::Find();
    text::TextMeasurer& measurer = service ? service->Measurer() : static_cast<text::TextMeasurer&>(fallback);
    const text::TextLayoutResult& layout = Block.Layout(measurer);
    const text::TextLayoutSettings& settings = Block.Settings();
    // A width or height of zero or less falls back to the size of the laid-out text.
    const Vector2 box{settings.Width > 0.0f ? settings.Width : layout.Size.x,
                      settings.Height > 0.0f ? settings.Height : layout.Size.y};
    const float scale = GetGameObject().LossyScale().y;
    // For a box of 4 by 2 at scale 1 the corner lies 2 to the left of the object and 1 above it.
    const Vector2 topLeft = GetGameObject().Position() + Vector2{-box.x, box.y} * (0.5f * scale);
    DrawCommand prototype;
    prototype.Space = DrawSpace::World;
    prototype.Locale = Locale;
    DrawList own;
    TextDrawing::Append(layout, topLeft, scale, prototype, Tint, own);
    for (const DrawCommand& command : own.Commands()) {
        Emit(list, command);
    }
}

} // namespace engine::render
