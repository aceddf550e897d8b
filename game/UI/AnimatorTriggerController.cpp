/*
 * Fires animator triggers through one static cache of ids, shared by all callers.
 */
#include "game/UI/AnimatorTriggerController.hpp"

namespace Vesk::UI {

engine::anim::ParameterId AnimatorTriggerController::StringToHash(std::string_view name)
{
    // One call finds or inserts the name; a new entry gets its id just below.
    const auto [found, added] = hashCache.try_emplace(std::string(name));
    if (added) {
        found->second = engine::anim::ParameterId(name);
    }
    return found->second;
}

void AnimatorTriggerController::TriggerAnimation(engine::anim::Animator* animator, std::string_view name)
{
    if (animator != nullptr) {
        animator->SetTrigger(StringToHash(name));
    }
}

} // namespace Vesk::UI
