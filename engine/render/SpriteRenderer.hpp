#pragma once

// Draws a sprite (a picture by resource path) at its object, sized in world units
// and scaled, turned and placed by the object's transform.

#include "engine/render/RendererComponent.hpp"

#include <string>

namespace engine::render {

class SpriteRenderer : public RendererComponent
{
public:
    std::string Sprite;
    Color Tint = Color::White();
    bool FlipX = false;
    bool FlipY = false;
    Vector2 Size{1.0f, 1.0f};

    void Submit(DrawList& list) override;
};

} // namespace engine::render
