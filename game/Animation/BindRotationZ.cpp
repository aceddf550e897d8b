#include "game/Animation/BindRotationZ.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Vesk::Animation {

void BindRotationZ::Start()
{
    if (_gameTimeAngle != nullptr) {
        _subscription = _gameTimeAngle->OnValueChanged.Subscribe([this](int, int) { OnTurnChanged(); });
    }
}

void BindRotationZ::OnDestroy()
{
    _subscription.Reset();
    if (_turn.IsActive()) {
        _turn.Kill();
    }
}

void BindRotationZ::OnTurnChanged()
{
    if (!_rectTransform) {
        return;
    }
    const bool turning = _turn.IsActive();
    if (turning) {
        _turn.Kill();
    }
    _target = (turning ? _target : _rectTransform->Rotation()) - STEP_DEGREES;
    _turn = engine::Engine::Current()
                .Tweens()
                .Rotate(*_rectTransform, _target, TURN_SECONDS)
                .SetEase(engine::Ease::InOutQuad);
}

} // namespace Vesk::Animation
