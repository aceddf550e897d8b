/*
 * Drives a canvas group's alpha, either by setting it at once or through a tween. Both ways first
 * kill the group's earlier tweens, so two fades never write the same alpha, and a new fade starts
 * from its fixed end, not from where the last one stopped.
 */
#include "game/UI/PanelFade.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <utility>

namespace Vesk::UI {

namespace {

engine::TweenHandle Tween(engine::ui::CanvasGroup& group, float from, float to, float seconds)
{
    auto& tweens = engine::Engine::Current().Tweens();
    // Killed before alpha is set, or an earlier fade could overwrite the starting value.
    tweens.Kill(group);
    group.Alpha = from;
    // The tween is dropped with its target, so the raw pointer never outlives the group.
    engine::ui::CanvasGroup* target = &group;
    return tweens
        .To<float>(
            group, [target] { return target->Alpha; }, [target](float value) { target->Alpha = value; }, to,
            seconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetClock(engine::Clock::Unscaled);
}

} // namespace

void PanelFade::In(engine::ui::CanvasGroup& group, bool isInstant, float seconds)
{
    if (isInstant) {
        engine::Engine::Current().Tweens().Kill(group);
        group.Alpha = 1.0f;
        return;
    }
    Tween(group, 0.0f, 1.0f, seconds);
}

void PanelFade::Out(engine::ui::CanvasGroup& group, bool isInstant, float seconds,
                    std::function<void()> onComplete)
{
    if (isInstant) {
        engine::Engine::Current().Tweens().Kill(group);
        group.Alpha = 0.0f;
        // Calling an empty std::function throws, so a caller without a completion needs this test.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // On a timed fade the completion is handed to the tween and runs later, so what it captures
    // must live until then.
    Tween(group, 1.0f, 0.0f, seconds).OnComplete(std::move(onComplete));
}

} // namespace Vesk::UI
