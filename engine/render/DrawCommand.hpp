#pragma once

// One thing to draw this frame: a sprite, a shape or a run of text, in world space
// (seen through the camera) or screen space (pixels, origin at the bottom-left, y up).

#include "engine/core/Color.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"

#include <cstdint>
#include <string>

namespace engine::render {

enum class DrawKind
{
    Sprite,
    Rectangle,
    Hexagon,
    Circle,
    Line,
    Text
};

enum class DrawSpace
{
    World,
    Screen
};

struct DrawCommand
{
    DrawKind Kind = DrawKind::Rectangle;
    DrawSpace Space = DrawSpace::World;
    // Sorting: layer first, then order; equal ones keep their submission order.
    int Layer = 0;
    int Order = 0;
    // The centre; for text the top-left corner of the run.
    Vector2 Position;
    // Width and height; a hexagon's or circle's width is its corner-to-corner diameter.
    Vector2 Size{1.0f, 1.0f};
    // Degrees counter-clockwise; a hexagon at 0 has a flat top.
    float Rotation = 0.0f;
    Color Tint = Color::White();
    bool Filled = true;
    float Thickness = 1.0f;
    bool FlipX = false;
    bool FlipY = false;
    // A line's other end.
    Vector2 End;
    // A sprite's resource path.
    std::string Sprite;
    // Horizontal fill from the left, 0 to 1 (image fill amount).
    float FillAmount = 1.0f;
    // Looks a backend draws from a sprite's own pixels, each 0 to 1; 0 leaves the picture.
    // Greyscale turns it grey, Dissolve eats it away in blotches behind a burning rim
    // DissolveEdge wide, Silhouette flattens it to a dark shape.
    float Greyscale = 0.0f;
    float Dissolve = 0.0f;
    float DissolveEdge = 0.0f;
    float Silhouette = 0.0f;
    std::string Text;
    float FontSize = 0.0f;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // The locale whose fonts draw the text.
    std::string Locale;
    // Screen-space clip rectangle (scroll views); unused when ClipEnabled is false.
    bool ClipEnabled = false;
    Rect Clip;
    // The instance id of the component that submitted it.
    std::int64_t Source = 0;
};

} // namespace engine::render
