#pragma once

// Sends camera impulses to every impulse listener in the scene: a shape over a
// duration, along the default velocity scaled by the force it is fired with.

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/tween/Ease.hpp"

namespace Vesk::VFX {

class CameraImpulseSource : public engine::Component
{
public:
    struct Definition
    {
        float ImpulseDuration = 0.2f;
        // Progress in, share of the velocity out; empty rises and falls once.
        engine::EaseCurve CustomImpulseShape;
    };
    Definition ImpulseDefinition;
    engine::Vector2 DefaultVelocity{0.0f, -1.0f};

    // Gives how many listeners it reached.
    int GenerateImpulseWithForce(float force) const;
};

} // namespace Vesk::VFX
