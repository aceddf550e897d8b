#pragma once

// Runs every tween: moves, rotations, scales, value tweens of floats, colours and
// vectors, sequences and delayed calls. A tween whose target object is gone is
// dropped without running its callbacks.

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenSequence.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class TweenManager
{
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A value tween from the getter's value when it begins to endValue.
    template <class T>
    TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
    {
        auto start = std::make_shared<T>();
        auto core = NewCore(duration);
        core->Begin = [start, getter] { *start = getter(); };
        core->Apply = [start, setter, endValue](float t) { setter(Interpolate(*start, endValue, t)); };
        return TweenHandle(core);
    }
    // The same, skipped once the target is destroyed.
    template <class T>
    TweenHandle To(const Object& target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                   float duration)
    {
        return To<T>(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
    }

    TweenHandle Move(GameObject& object, Vector2 to, float duration);
    TweenHandle LocalMove(GameObject& object, Vector2 to, float duration);
    TweenHandle Rotate(GameObject& object, float degrees, float duration);
    TweenHandle LocalRotate(GameObject& object, float degrees, float duration);
    TweenHandle Scale(GameObject& object, Vector2 to, float duration);
    TweenHandle Scale(GameObject& object, float to, float duration)
    {
        return Scale(object, Vector2{to, to}, duration);
    }

    // Calls back after a delay on the named clock.
    TweenHandle DelayedCall(float seconds, std::function<void()> callback, Clock clock);
    // The same, skipped once the target is destroyed.
    TweenHandle DelayedCall(const Object& target, float seconds, std::function<void()> callback, Clock clock);

    TweenSequence CreateSequence();

    // Kills every tween whose target is the object; gives how many.
    int Kill(const Object& target, bool complete = false);
    void KillAll();

    // The frame's tween stage.
    void Tick();
    int ActiveCount() const;
    // True when every tween and delayed call would still be in its delay after a frame
    // of these deltas, so such a frame could be left out.
    bool IsIdleAfter(float scaledDelta, float unscaledDelta) const;
    // Counts a left-out frame of these deltas into every delay.
    void AdvanceIdle(float scaledDelta, float unscaledDelta);

    // Takes a tween out of the top-level list so a sequence can drive it.
    void Adopt(const std::shared_ptr<detail::TweenCore>& core);

private:
    std::shared_ptr<detail::TweenCore> NewCore(float duration);

    static float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
    static Color Interpolate(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

} // namespace engine
