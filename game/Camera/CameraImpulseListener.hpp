#pragma once

// Sits on the virtual camera and turns the impulses that reach it into a camera
// displacement: each impulse moves the view along its curve x velocity x force
// over its duration, and after each one a reaction of cosmetic noise lingers for
// the reaction's duration, scaled by its amplitude gain at every frame.

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/tween/Ease.hpp"

#include <vector>

namespace Vesk::VFX {

class CameraImpulseListener : public engine::Component
{
public:
    // Noise re-drawn this many times a second at a frequency gain of 1.
    static constexpr float BASE_NOISE_FREQUENCY = 20.0f;

    struct Reaction
    {
        float AmplitudeGain = 1.0f;
        float FrequencyGain = 1.0f;
        float Duration = 1.0f;
    };
    Reaction ReactionSettings;

    // Starts an impulse; a missing curve rises and falls once over the duration.
    void AddImpulse(float duration, const engine::EaseCurve& curve, engine::Vector2 velocity);
    // The displacement of this frame.
    engine::Vector2 Displacement() const { return _displacement; }
    bool IsReacting() const { return _reactionLeft > 0.0f; }

protected:
    void Update() override;

private:
    struct Impulse
    {
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        engine::EaseCurve Curve;
        engine::Vector2 Velocity;
    };

    std::vector<Impulse> _impulses;
    engine::Vector2 _displacement{};
    engine::Vector2 _noise{};
    float _reactionLeft = 0.0f;
    float _reactionStrength = 0.0f;
    float _nextNoiseIn = 0.0f;
};

} // namespace Vesk::VFX
