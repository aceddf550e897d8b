#pragma once

// How one kind of hit shakes the screen: the impulse it fires and the lingering
// reaction the camera's listener adds after it, with the fade-out when it ends.

#include "engine/core/Vector2.hpp"
#include "engine/tween/Ease.hpp"

namespace Vesk::VFX {

struct CameraShakeProfile
{
    float impactForce = 0.0f;
    float impactTime = 0.0f;
    engine::Vector2 defaultVelocity{};
    engine::EaseCurve impulseCurve;
    float listenerAmplitude = 0.0f;
    float listenerFrequency = 0.0f;
    float listenerDuration = 0.0f;
    float shakeReductionDuration = 1.0f;
    engine::Ease shakeReductionEase = engine::Ease::OutSine;
};

} // namespace Vesk::VFX
