#include "engine/tween/TweenManager.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<detail::TweenCore> TweenManager::NewCore(float duration)
{
    auto core = std::make_shared<detail::TweenCore>();
    core->Duration = duration;
    _tweens.push_back(core);
    return core;
}

TweenHandle TweenManager::Move(GameObject& object, Vector2 to, float duration)
{
    GameObject* target = &object;
    return To<Vector2>(
        object, [target] { return target->Position(); }, [target](Vector2 v) { target->SetPosition(v); }, to,
        duration);
}

TweenHandle TweenManager::LocalMove(GameObject& object, Vector2 to, float duration)
{
    GameObject* target = &object;
    return To<Vector2>(
        object, [target] { return target->LocalPosition(); },
        [target](Vector2 v) { target->SetLocalPosition(v); }, to, duration);
}

TweenHandle TweenManager::Rotate(GameObject& object, float degrees, float duration)
{
    GameObject* target = &object;
    return To<float>(
        object, [target] { return target->Rotation(); }, [target](float v) { target->SetRotation(v); },
        degrees, duration);
}

TweenHandle TweenManager::LocalRotate(GameObject& object, float degrees, float duration)
{
    GameObject* target = &object;
    return To<float>(
        object, [target] { return target->LocalRotation(); },
        [target](float v) { target->SetLocalRotation(v); }, degrees, duration);
}

TweenHandle TweenManager::Scale(GameObject& object, Vector2 to, float duration)
{
    GameObject* target = &object;
    return To<Vector2>(
        object, [target] { return target->LocalScale(); }, [target](Vector2 v) { target->SetLocalScale(v); },
        to, duration);
}

TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> callback, Clock clock)
{
    auto core = NewCore(0.0f);
    core->Delay = seconds;
    core->TweenClock = clock;
    core->OnComplete = std::move(callback);
    return TweenHandle(core);
}

TweenHandle TweenManager::DelayedCall(const Object& target, float seconds, std::function<void()> callback,
                                      Clock clock)
{
    return DelayedCall(seconds, std::move(callback), clock).SetTarget(target);
}

TweenSequence TweenManager::CreateSequence()
{
    auto core = NewCore(0.0f);
    core->IsSequence = true;
    core->EaseType = Ease::Linear;
    return TweenSequence(*this, core);
}

int TweenManager::Kill(const Object& target, bool complete)
{
    int killed = 0;
    const auto snapshot = _tweens;
    for (const auto& core : snapshot) {
        if (core->TargetKey == &target && !core->Finished && !core->Killed) {
            TweenHandle(core).Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll()
{
    for (const auto& core : _tweens) {
        core->Killed = true;
    }
    _tweens.clear();
}

void TweenManager::Adopt(const std::shared_ptr<detail::TweenCore>& core)
{
    std::erase(_tweens, core);
}

void TweenManager::Tick()
{
    // Tweens created by callbacks during this stage start next frame.
    const auto snapshot = _tweens;
    for (const auto& core : snapshot) {
        if (core->Finished || core->Killed || core->InSequence) {
            continue;
        }
        if (core->TargetGone()) {
            core->Killed = true;
            continue;
        }
        core->Elapsed += Time::Delta(core->TweenClock);
        if (core->Evaluate(core->Elapsed - core->Delay)) {
            core->Finished = true;
            core->Complete();
        }
    }
    std::erase_if(_tweens,
                  [](const auto& core) { return core->Finished || core->Killed || core->InSequence; });
}

namespace {

bool Runs(const detail::TweenCore& core)
{
    return !core.Finished && !core.Killed && !core.InSequence;
}

float DeltaOf(const detail::TweenCore& core, float scaledDelta, float unscaledDelta)
{
    return core.TweenClock == Clock::Scaled ? scaledDelta : unscaledDelta;
}

} // namespace

bool TweenManager::IsIdleAfter(float scaledDelta, float unscaledDelta) const
{
    return std::none_of(_tweens.begin(), _tweens.end(), [=](const auto& core) {
        // Tick's own sum: past its delay a tween is evaluated every frame, and the frame
        // its delay ends is never left out.
        const float elapsed = core->Elapsed + DeltaOf(*core, scaledDelta, unscaledDelta);
        return Runs(*core) && !core->TargetGone() && elapsed - core->Delay >= 0.0f;
    });
}

void TweenManager::AdvanceIdle(float scaledDelta, float unscaledDelta)
{
    for (const auto& core : _tweens) {
        if (Runs(*core)) {
            core->Elapsed += DeltaOf(*core, scaledDelta, unscaledDelta);
        }
    }
}

int TweenManager::ActiveCount() const
{
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& c) { return !c->Finished && !c->Killed; }));
}

} // namespace engine
