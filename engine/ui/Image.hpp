#pragma once

// A UI image: a sprite (or a plain rectangle without one) in its rectangle, tinted,
// filled from the left by its fill amount.

#include "engine/ui/Graphic.hpp"

#include <string>

namespace engine::ui {

class Image : public Graphic
{
public:
    std::string Sprite;
    float FillAmount = 1.0f;

    void Draw(UiDrawContext& context) override;
};

} // namespace engine::ui
