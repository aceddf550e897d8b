#pragma once

// Turns laid-out text into draw commands: one text command per run, a sprite for
// each inline sprite and a line under each underlined run. An inline sprite name
// with a '/' is a resource path; a bare name is looked up under "TextSprites/".

#include "engine/render/DrawList.hpp"
#include "engine/text/TextLayout.hpp"

namespace engine::render {

class TextDrawing
{
public:
    // topLeft is in the target space (y up); scale turns layout units into that space.
    static void Append(const text::TextLayoutResult& layout, Vector2 topLeft, float scale,
                       const DrawCommand& prototype, const Color& multiply, DrawList& list);
    static std::string InlineSpritePath(const std::string& name);
};

} // namespace engine::render
