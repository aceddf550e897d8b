/*
 * Ties a profile's shake to this component being enabled: Awake picks up the impulse source on the
 * same object, OnEnable configures and fires it through the manager, and OnDisable starts the
 * fade. Without a manager both switches do nothing.
 */
#include "game/Camera/CameraShakeWhenActive.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Camera/CameraImpulseSource.hpp"
#include "game/Camera/CameraShakeManager.hpp"

namespace Vesk::VFX {

void CameraShakeWhenActive::Awake()
{
    _impulseSource.Reset(GetGameObject().GetComponent<CameraImpulseSource>());
}

void CameraShakeWhenActive::OnEnable()
{
    CameraShakeManager* manager = CameraShakeManager::Instance();
    if (manager != nullptr && _impulseSource) {
        manager->ScreenShakeFromProfile(profile, *_impulseSource);
    }
}

void CameraShakeWhenActive::OnDisable()
{
    if (CameraShakeManager* manager = CameraShakeManager::Instance()) {
        manager->StartShakeReduction(profile);
    }
}

} // namespace Vesk::VFX
