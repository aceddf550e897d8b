/*
 * Eases a camera's dolly offset to a target and back as this component is enabled and disabled.
 * Awake finds the camera by tag and records its resting offset; OnEnable and OnDisable then go
 * through MoveOffsetTo, which keeps one tween. Awake has to run first, because without the
 * reference no move starts.
 */
#include "game/Camera/CameraOffsetWhenActive.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Camera/BattleVirtualCamera.hpp"
#include "game/Camera/CameraOffsetExtension.hpp"

namespace Vesk::VFX {

void CameraOffsetWhenActive::Awake()
{
    for (BattleVirtualCamera* camera : engine::Engine::Current().FindObjectsOfType<BattleVirtualCamera>(true)) {
        if (camera->GetGameObject().CompareTag(cameraTag)) {
            _cameraOffset.Reset(camera->GetGameObject().GetComponent<CameraOffsetExtension>());
            break;
        }
    }
    // Read once, before the first move, so that later switches return to the resting value and not
    // to a half-finished one.
    if (const CameraOffsetExtension* offset = _cameraOffset.Get()) {
        _originalOffsetZ = offset->OffsetZ;
    }
}

void CameraOffsetWhenActive::OnEnable()
{
    MoveOffsetTo(targetOffsetZ, enableOffsetDuration);
}

void CameraOffsetWhenActive::OnDisable()
{
    MoveOffsetTo(_originalOffsetZ, disableOffsetDuration);
}

void CameraOffsetWhenActive::MoveOffsetTo(float target, float duration)
{
    CameraOffsetExtension* offset = _cameraOffset.Get();
    if (offset == nullptr) {
        return;
    }
    // Two tweens writing the same z would fight, so the old one stops before the new one starts.
    _offsetTween.Kill();
    // The callbacks run on later frames, when the extension may be gone, so they hold a Ref and
    // test it.
    const engine::Ref<CameraOffsetExtension> extension(offset);
    _offsetTween = engine::Engine::Current()
                       .Tweens()
                       .To<float>(
                           offset->GetGameObject(), [extension] { return extension ? extension->OffsetZ : 0.0f; },
                           [extension](float z) {
                               if (CameraOffsetExtension* alive = extension.Get()) {
                                   alive->OffsetZ = z;
                               }
                           },
                           target, duration)
                       .SetEase(animationEase);
}

} // namespace Vesk::VFX
