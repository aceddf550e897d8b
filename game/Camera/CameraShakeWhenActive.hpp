#pragma once

// Shakes the screen when its object is switched on, with its profile, through the
// scene's shake manager; switching it off fades the lingering reaction out.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Camera/CameraShakeProfile.hpp"

namespace Vesk::VFX {

class CameraImpulseSource;

class CameraShakeWhenActive : public engine::Component
{
public:
    // Scene-set.
    CameraShakeProfile profile;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<CameraImpulseSource> _impulseSource;
};

} // namespace Vesk::VFX
