#include "engine/tween/TweenSequence.hpp"

#include "engine/tween/TweenManager.hpp"

#include <algorithm>

namespace engine {
namespace {

float TotalLength(const detail::TweenCore& core)
{
    return core.Delay + core.Duration * static_cast<float>(std::max(core.Loops, 1));
}

} // namespace

TweenSequence TweenSequence::Place(float at, const TweenHandle& tween)
{
    auto sequence = Core();
    auto child = tween.Core();
    if (!sequence || !child || child == sequence || _manager == nullptr) {
        return *this;
    }
    _manager->Adopt(child);
    child->InSequence = true;
    // The child's own delay becomes part of its place on the timeline.
    const float start = at + child->Delay;
    child->Delay = 0.0f;
    sequence->Items.push_back({start, child, nullptr, false});
    sequence->Duration = std::max(sequence->Duration, start + TotalLength(*child));
    _lastStart = at;
    return *this;
}

TweenSequence TweenSequence::Append(const TweenHandle& tween)
{
    auto sequence = Core();
    return Place(sequence ? sequence->Duration : 0.0f, tween);
}

TweenSequence TweenSequence::Join(const TweenHandle& tween)
{
    return Place(_lastStart, tween);
}

TweenSequence TweenSequence::Insert(float at, const TweenHandle& tween)
{
    return Place(at, tween);
}

TweenSequence TweenSequence::AppendInterval(float seconds)
{
    if (auto sequence = Core()) {
        sequence->Duration += std::max(seconds, 0.0f);
    }
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback)
{
    auto sequence = Core();
    return InsertCallback(sequence ? sequence->Duration : 0.0f, std::move(callback));
}

TweenSequence TweenSequence::InsertCallback(float at, std::function<void()> callback)
{
    if (auto sequence = Core()) {
        sequence->Items.push_back({at, nullptr, std::move(callback), false});
        sequence->Duration = std::max(sequence->Duration, at);
    }
    return *this;
}

} // namespace engine
