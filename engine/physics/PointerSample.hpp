#pragma once

// Where the pointer is on the screen and whether its button is down, for one frame.

#include "engine/core/Vector2.hpp"

namespace engine::physics {

struct PointerSample
{
    // False when there is no pointer (no mouse, no touch): nothing is hovered.
    bool Present = false;
    Vector2 ScreenPosition{};
    bool Down = false;
};

} // namespace engine::physics
