#pragma once

// Clips everything drawn below its object to its rectangle, as a scroll view's
// viewport does; the pointer outside it does not reach what it hides.

#include "engine/core/Component.hpp"

namespace engine::ui {

class Mask : public Component
{};

} // namespace engine::ui
