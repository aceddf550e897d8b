#pragma once

// A timeline of tweens, intervals and callbacks that plays as one tween.
// Tweens placed in a sequence are driven by it and no longer run on their own.

#include "engine/tween/TweenHandle.hpp"

namespace engine {

class TweenManager;

class TweenSequence : public TweenHandle
{
public:
    TweenSequence() = default;
    TweenSequence(TweenManager& manager, std::shared_ptr<detail::TweenCore> core)
        : TweenHandle(core), _manager(&manager)
    {}

    // Adds a tween after everything so far.
    TweenSequence Append(const TweenHandle& tween);
    // Adds a tween starting with the last appended one.
    TweenSequence Join(const TweenHandle& tween);
    // Adds a tween at a time from the sequence's start.
    TweenSequence Insert(float at, const TweenHandle& tween);
    // Adds a pause after everything so far.
    TweenSequence AppendInterval(float seconds);
    // Adds a callback after everything so far.
    TweenSequence AppendCallback(std::function<void()> callback);
    // Adds a callback at a time from the sequence's start.
    TweenSequence InsertCallback(float at, std::function<void()> callback);

private:
    TweenSequence Place(float at, const TweenHandle& tween);

    TweenManager* _manager = nullptr;
    float _lastStart = 0.0f;
};

} // namespace engine
