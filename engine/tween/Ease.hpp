#pragma once

// Easing functions: each maps linear progress in [0, 1] to eased progress,
// starting at 0 and ending at 1 (back and elastic overshoot on the way).

#include <functional>

namespace engine {

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

// A custom curve: progress in, eased progress out.
using EaseCurve = std::function<float(float)>;

float EvaluateEase(Ease ease, float t);

} // namespace engine
