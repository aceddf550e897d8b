#pragma once

// Hides a short-lived object after its life time: the timer sits on a child of the
// object it hides, or on the object itself when it has no parent. Each enable
// starts a full life time again.

#include "engine/core/Component.hpp"

namespace Vesk::Common {

class AutoDeactivation final : public engine::Component
{
public:
    float LifeTime = 3.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _currentLifeTime = 0.0f;
};

} // namespace Vesk::Common
