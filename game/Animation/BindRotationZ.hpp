#pragma once

// Turns an object 60 degrees clockwise each time a shared counter changes. A change during a
// turn ends that turn and turns on from its target, so quick changes add up exactly.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Observable.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <memory>

namespace Vesk::Animation {

class BindRotationZ final : public engine::Component
{
public:
    static constexpr float STEP_DEGREES = 60.0f;
    static constexpr float TURN_SECONDS = 0.5f;

    engine::Ref<engine::GameObject> _rectTransform;
    std::shared_ptr<engine::Observable<int>> _gameTimeAngle;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTurnChanged();

    engine::TweenHandle _turn;
    float _target = 0.0f;
    engine::Subscription _subscription;
};

} // namespace Vesk::Animation
