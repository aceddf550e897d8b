#include "engine/tween/TweenHandle.hpp"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease)
{
    if (auto core = _core.lock()) {
        core->EaseType = ease;
        core->Curve = nullptr;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(EaseCurve curve)
{
    if (auto core = _core.lock()) {
        core->Curve = std::move(curve);
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds)
{
    if (auto core = _core.lock()) {
        core->Delay = seconds;
    }
    return *this;
}

TweenHandle TweenHandle::SetClock(Clock clock)
{
    if (auto core = _core.lock()) {
        core->TweenClock = clock;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type)
{
    if (auto core = _core.lock()) {
        core->Loops = count;
        core->Loop = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object& target)
{
    if (auto core = _core.lock()) {
        core->Target = target.LifeRecord();
        core->TargetKey = &target;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback)
{
    if (auto core = _core.lock()) {
        core->OnComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback)
{
    if (auto core = _core.lock()) {
        core->OnUpdate = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete)
{
    auto core = _core.lock();
    if (!core || core->Finished || core->Killed) {
        return;
    }
    core->Killed = true;
    if (complete) {
        core->Evaluate(core->Duration * static_cast<float>(core->Loops < 0 ? 1 : core->Loops));
        core->Complete();
    }
}

bool TweenHandle::IsActive() const
{
    auto core = _core.lock();
    return core && !core->Finished && !core->Killed;
}

bool TweenHandle::IsComplete() const
{
    auto core = _core.lock();
    return core && core->Finished;
}

} // namespace engine
