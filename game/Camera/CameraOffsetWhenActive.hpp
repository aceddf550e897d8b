#pragma once

// Dollies the main virtual camera toward the board while its object is active: the
// camera offset's z eases to a target, and back to where it was when the object is
// switched off, from wherever the move had got to.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <string>

namespace Vesk::VFX {

class CameraOffsetExtension;

class CameraOffsetWhenActive : public engine::Component
{
public:
    // Tag of the object that carries the virtual camera.
    std::string cameraTag = "MainCamera";
    float targetOffsetZ = 5.0f;
    float enableOffsetDuration = 1.0f;
    float disableOffsetDuration = 1.0f;
    engine::Ease animationEase = engine::Ease::InOutSine;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveOffsetTo(float target, float duration);

    engine::Ref<CameraOffsetExtension> _cameraOffset;
    float _originalOffsetZ = 0.0f;
    engine::TweenHandle _offsetTween;
};

} // namespace Vesk::VFX
