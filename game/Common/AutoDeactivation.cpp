/*
 * Counts a timer down by frame time and deactivates the parent, or its own object, once it runs
 * out.
 */
#include "game/Common/AutoDeactivation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace Vesk::Common {

void AutoDeactivation::OnEnable()
{
    _currentLifeTime = LifeTime;
}

void AutoDeactivation::Update()
{
    if (_currentLifeTime > 0.0f) {
        _currentLifeTime -= engine::Time::DeltaTime();
    }
    // Checked after the subtraction, so 0.01 left minus a 0.02 step hides in this same frame.
    if (_currentLifeTime <= 0.0f) {
        engine::GameObject* parent = GetGameObject().GetParent();
        (parent != nullptr ? *parent : GetGameObject()).SetActive(false);
    }
}

} // namespace Vesk::Common
