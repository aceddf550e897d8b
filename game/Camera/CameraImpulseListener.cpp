/*
 * Adds up the running impulses and one shared noise reaction into a single displacement.
 * AddImpulse queues an impulse and restarts the reaction; Update ages both and stores the sum,
 * which Displacement returns until the next Update.
 */
#include "game/Camera/CameraImpulseListener.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <numbers>

namespace Vesk::VFX {

void CameraImpulseListener::AddImpulse(float duration, const engine::EaseCurve& curve, engine::Vector2 velocity)
{
    _impulses.push_back({std::max(duration, 0.0f), 0.0f, curve, velocity});
    // The reaction is restarted, not stacked: the newest impulse sets its strength, and the zero
    // wait makes the next Update draw fresh noise.
    _reactionLeft = ReactionSettings.Duration;
    _reactionStrength = velocity.Length();
    _nextNoiseIn = 0.0f;
}

void CameraImpulseListener::Update()
{
    // Shakes keep their pace when the game runs faster.
    const float delta = engine::Time::UnscaledDeltaTime();
    engine::Vector2 sum{};
    for (Impulse& impulse : _impulses) {
        impulse.Elapsed += delta;
        // Leaving before the division keeps an impulse of zero duration from dividing by zero.
        if (impulse.Elapsed >= impulse.Duration) {
            continue;
        }
        const float t = impulse.Elapsed / impulse.Duration;
        const float shape = impulse.Curve ? impulse.Curve(t) : std::sin(t * std::numbers::pi_v<float>);
        sum += impulse.Velocity * shape;
    }
    std::erase_if(_impulses, [](const Impulse& impulse) { return impulse.Elapsed >= impulse.Duration; });

    if (_reactionLeft > 0.0f && ReactionSettings.Duration > 0.0f) {
        _nextNoiseIn -= delta;
        if (_nextNoiseIn <= 0.0f) {
            _noise = {engine::CosmeticRandom::Range(-1.0f, 1.0f), engine::CosmeticRandom::Range(-1.0f, 1.0f)};
            const float frequency = std::max(ReactionSettings.FrequencyGain, 0.01f) * BASE_NOISE_FREQUENCY;
            // A gain of 1 holds each noise value for 1 / 20 = 0.05 seconds; the floor on the gain
            // keeps the wait finite.
            _nextNoiseIn = 1.0f / frequency;
        }
        // Falls from 1 to 0, so halfway through the reaction the noise has half its strength.
        const float fade = _reactionLeft / ReactionSettings.Duration;
        sum += _noise * (_reactionStrength * ReactionSettings.AmplitudeGain * fade);
        _reactionLeft -= delta;
    }
    _displacement = sum;
}

} // namespace Vesk::VFX
