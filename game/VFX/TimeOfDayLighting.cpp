/*
 * Each update moves the environment's blend towards the battle's time shift at a constant rate, or
 * sets it outright when a trigger count has changed.
 */
#include "game/VFX/TimeOfDayLighting.hpp"

#include "engine/core/Time.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::VFX {

void TimeOfDayLighting::Update()
{
    const Gameplay::ViraDuravoGameManager* battle = manager.Get();
    EnvironmentShaderController* look = environment.Get();
    if (battle == nullptr || look == nullptr) {
        return;
    }
    const float target = battle->LightTimeShift();
    const auto& animator = battle->LightingAnimator();
    // The triggers stay armed until reset; a new one shows as a changed count.
    const std::pair forced{animator.TriggerCount("ForceDay"), animator.TriggerCount("ForceNight")};
    // A duration of zero or less also jumps, which keeps the division below from dividing by zero.
    if (forced != _forced || transitionDuration <= 0.0f) {
        _forced = forced;
        look->blendingFactor = target;
        return;
    }
    const float step = engine::Time::DeltaTime() / transitionDuration;
    const float current = look->blendingFactor;
    // With 1.5 seconds and a frame of 0.03, the step is 0.02: 0.99 rising to 1 would reach 1.01,
    // and min stops it at 1.
    look->blendingFactor = current < target ? std::min(target, current + step) : std::max(target, current - step);
}

} // namespace Vesk::VFX
