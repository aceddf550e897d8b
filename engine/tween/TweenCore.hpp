#pragma once

// Internal state of one tween or tween sequence.

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class LoopType
{
    Restart,
    Yoyo
};

namespace detail {

struct TweenCore;

struct SequenceItem
{
    float At = 0.0f;
    std::shared_ptr<TweenCore> Tween;
    std::function<void()> Callback;
    bool Fired = false;
};

struct TweenCore
{
    std::shared_ptr<const Life> Target;
    const void* TargetKey = nullptr;
    float Duration = 0.0f;
    float Delay = 0.0f;
    Clock TweenClock = Clock::Scaled;
    Ease EaseType = Ease::OutQuad;
    EaseCurve Curve;
    int Loops = 1;
    LoopType Loop = LoopType::Restart;

    std::function<void()> Begin;
    std::function<void(float)> Apply;
    std::function<void()> OnComplete;
    std::function<void()> OnUpdate;

    std::vector<SequenceItem> Items;
    bool IsSequence = false;
    bool InSequence = false;

    float Elapsed = 0.0f;
    int CurrentLoop = 0;
    bool Begun = false;
    bool Finished = false;
    bool Killed = false;

    bool TargetGone() const { return TargetKey != nullptr && (!Target || !Target->Alive); }
    // Puts the tween at a time after its delay; true when that time is at or past its end.
    bool Evaluate(float time);
    // Runs the completion callback once, unless the target is gone.
    void Complete();
};

} // namespace detail
} // namespace engine
