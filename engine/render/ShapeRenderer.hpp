#pragma once

// Draws a filled or outlined shape at its object: a rectangle, a hexagon (flat top
// at rotation 0), a circle, or a line from the object to a local end point.

#include "engine/render/RendererComponent.hpp"

namespace engine::render {

enum class ShapeKind
{
    Rectangle,
    Hexagon,
    Circle,
    Line
};

class ShapeRenderer : public RendererComponent
{
public:
    ShapeKind Shape = ShapeKind::Rectangle;
    Color Tint = Color::White();
    // Width and height; a hexagon's or circle's width is its diameter.
    Vector2 Size{1.0f, 1.0f};
    bool Filled = true;
    // Outline and line thickness in world units.
    float Thickness = 0.05f;
    // A line's end, in the object's local space.
    Vector2 LineEnd{1.0f, 0.0f};

    void Submit(DrawList& list) override;
};

} // namespace engine::render
