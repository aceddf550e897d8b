#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float))
{
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InPower(float t, float power)
{
    return std::pow(t, power);
}

} // namespace

float EvaluateEase(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return 1.0f - InPower(1.0f - t, 2);
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return 1.0f - InPower(1.0f - t, 3);
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return 1.0f - InPower(1.0f - t, 4);
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return 1.0f - InPower(1.0f - t, 5);
    case Ease::InOutQuint:
        return InOut(t, [](float x) { return x * x * x * x * x; });
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return InOut(t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); });
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InBack:
        return t * t * ((BACK + 1.0f) * t - BACK);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((BACK + 1.0f) * u + BACK) + 1.0f;
    }
    case Ease::InOutBack:
        return InOut(t, [](float x) { return x * x * ((BACK_IN_OUT + 1.0f) * x - BACK_IN_OUT); });
    case Ease::InElastic:
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * PI / 3.0f));
    case Ease::OutElastic:
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    case Ease::InOutElastic:
        return InOut(t, [](float x) {
            if (x <= 0.0f || x >= 1.0f) {
                return x;
            }
            return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * (2.0f * PI / 3.0f));
        });
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    return t;
}

} // namespace engine
