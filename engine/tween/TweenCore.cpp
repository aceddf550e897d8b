#include "engine/tween/TweenCore.hpp"

#include <cmath>

namespace engine::detail {

bool TweenCore::Evaluate(float time)
{
    if (time < 0.0f || TargetGone()) {
        return false;
    }
    if (!Begun) {
        Begun = true;
        if (Begin) {
            Begin();
        }
    }
    bool complete = false;
    float local = 1.0f;
    int loop = 0;
    if (Duration <= 0.0f) {
        complete = true;
    } else {
        loop = static_cast<int>(std::floor(time / Duration));
        if (Loops >= 0 && loop >= Loops) {
            complete = true;
            loop = Loops > 0 ? Loops - 1 : 0;
        } else {
            local = (time - static_cast<float>(loop) * Duration) / Duration;
        }
        if (loop != CurrentLoop) {
            CurrentLoop = loop;
            for (auto& item : Items) {
                item.Fired = false;
            }
        }
        if (Loop == LoopType::Yoyo && loop % 2 == 1) {
            local = 1.0f - local;
        }
    }
    const float eased = IsSequence ? local : (Curve ? Curve(local) : EvaluateEase(EaseType, local));
    if (Apply) {
        Apply(eased);
    }
    if (IsSequence) {
        const float at = eased * Duration;
        for (auto& item : Items) {
            if (at < item.At) {
                continue;
            }
            if (item.Callback && !item.Fired) {
                item.Fired = true;
                item.Callback();
            }
            if (item.Tween && !item.Tween->Finished && !item.Tween->Killed &&
                item.Tween->Evaluate(at - item.At)) {
                item.Tween->Finished = true;
                item.Tween->Complete();
            }
        }
    }
    if (OnUpdate && !TargetGone()) {
        OnUpdate();
    }
    return complete;
}

void TweenCore::Complete()
{
    if (OnComplete && !TargetGone()) {
        auto callback = OnComplete;
        callback();
    }
}

} // namespace engine::detail
