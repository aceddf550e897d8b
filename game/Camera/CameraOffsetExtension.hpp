#pragma once

// An offset the virtual camera on the same object adds to its view: x and y slide
// the view, z dollies it toward the board (a shorter framing distance).

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace Vesk::VFX {

class CameraOffsetExtension : public engine::Component
{
public:
    engine::Vector2 Offset{};
    float OffsetZ = 0.0f;
};

} // namespace Vesk::VFX
