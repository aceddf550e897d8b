/*
 * Builds the fade's four-state graph and turns the animator's state and progress into the
 * graphic's opacity on each late update. The end states and the bool carry the names
 * SceneTransitionManager waits for and sets; a graph with other names would leave its fades
 * unfinished.
 */
#include "game/Common/SceneFadeCurtain.hpp"

#include "game/Common/SceneTransitionManager.hpp"

#include <algorithm>

namespace Vesk::Common {

using engine::anim::AnimatorController;
using engine::anim::ConditionMode;

std::shared_ptr<const AnimatorController> SceneFadeCurtain::CreateController()
{
    auto controller = std::make_shared<AnimatorController>();
    const std::string idle = SceneTransitionManager::IDLE_STATE;
    const std::string covered = SceneTransitionManager::COVERED_STATE;
    const std::string fade = SceneTransitionManager::FADE_PARAMETER;
    controller->Parameters = {{fade, engine::anim::ParameterType::Bool, 0.0f}};
    controller->States = {{idle, 1.0f, 1.0f},
                          {COVERING_STATE, FADE_SECONDS, 1.0f},
                          {covered, 1.0f, 1.0f},
                          {UNCOVERING_STATE, FADE_SECONDS, 1.0f}};
    controller->DefaultState = idle;
    // The two entries without a condition end a fade once it has played out; the others follow the
    // bool.
    controller->Transitions = {
        {idle, COVERING_STATE, {{fade, ConditionMode::If, 0.0f}}, false, 1.0f},
        {COVERING_STATE, covered, {}, true, 1.0f},
        {covered, UNCOVERING_STATE, {{fade, ConditionMode::IfNot, 0.0f}}, false, 1.0f},
        {UNCOVERING_STATE, idle, {}, true, 1.0f},
        // A change of mind half-way turns the fade round.
        {COVERING_STATE, UNCOVERING_STATE, {{fade, ConditionMode::IfNot, 0.0f}}, false, 1.0f},
        {UNCOVERING_STATE, COVERING_STATE, {{fade, ConditionMode::If, 0.0f}}, false, 1.0f},
    };
    return controller;
}

// A quarter of the way through, covering gives 0.25 and uncovering 0.75. Idle and unknown states
// give 0, so the screen stays visible.
float SceneFadeCurtain::OpacityOf(const engine::anim::Animator& animator)
{
    // Progress past the end would leave the opacity range: 1.2 while uncovering would give -0.2.
    const float progress = std::clamp(animator.NormalizedTime(), 0.0f, 1.0f);
    if (animator.IsInState(SceneTransitionManager::COVERED_STATE)) {
        return 1.0f;
    }
    if (animator.IsInState(COVERING_STATE)) {
        return progress;
    }
    if (animator.IsInState(UNCOVERING_STATE)) {
        return 1.0f - progress;
    }
    return 0.0f;
}

void SceneFadeCurtain::LateUpdate()
{
    if (!Animator.IsAlive() || !Graphic.IsAlive()) {
        return;
    }
    Graphic->Tint.a = OpacityOf(*Animator);
    // A clear curtain must not swallow the pointer.
    Graphic->RaycastTarget = Graphic->Tint.a > 0.0f;
}

} // namespace Vesk::Common
