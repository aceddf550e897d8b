#pragma once

// A weak handle to a tween, given back by the tween manager. Its setters return
// the handle so they chain: tweens.Move(card, to, 0.3f).SetEase(Ease::OutBack).

#include "engine/core/Object.hpp"
#include "engine/tween/TweenCore.hpp"

#include <functional>
#include <memory>

namespace engine {

class TweenHandle
{
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : _core(core) {}

    TweenHandle SetEase(Ease ease);
    // A custom curve in place of the easing.
    TweenHandle SetEase(EaseCurve curve);
    // Seconds to wait before the tween begins.
    TweenHandle SetDelay(float seconds);
    TweenHandle SetClock(Clock clock);
    // Runs count times (-1 for ever).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart);
    // The tween is skipped once this object is destroyed.
    TweenHandle SetTarget(const Object& target);
    TweenHandle OnComplete(std::function<void()> callback);
    TweenHandle OnUpdate(std::function<void()> callback);

    // Stops the tween; with complete it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    // True until the tween has finished or been killed.
    bool IsActive() const;
    bool IsComplete() const;

    std::shared_ptr<detail::TweenCore> Core() const { return _core.lock(); }

private:
    std::weak_ptr<detail::TweenCore> _core;
};

} // namespace engine
