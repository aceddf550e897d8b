#pragma once

// The scene's screen shakes: it owns the camera's impulse listener, configures an
// impulse source from a shake profile and fires it, and fades the listener's
// reaction out when a shake ends. The first manager to wake in an engine serves.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace Vesk::VFX {

class CameraImpulseListener;
class CameraImpulseSource;
struct CameraShakeProfile;

class CameraShakeManager : public engine::Component
{
public:
    // The live manager, or null.
    static CameraShakeManager* Instance();

    float globalShakeForce = 1.0f;
    // Scene-set.
    engine::Ref<CameraImpulseListener> impulseListener;

    // A plain shake without the lingering reaction.
    void CameraShake(CameraImpulseSource& source) const;
    void ScreenShakeFromProfile(const CameraShakeProfile& profile, CameraImpulseSource& source) const;
    void SetupScreenShakeSettings(const CameraShakeProfile& profile, CameraImpulseSource& source) const;
    // Fades the reaction's amplitude gain to 0 from where it is.
    void StartShakeReduction(const CameraShakeProfile& profile);
    void ResetImpulseListener() const;

protected:
    void Awake() override;

private:
    engine::TweenHandle _shakeReductionTween;
};

} // namespace Vesk::VFX
