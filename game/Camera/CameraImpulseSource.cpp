/*
 * Hands the listeners it finds at the moment of firing the same duration, shape and scaled
 * velocity: a force of 2 on (0, -1) sends (0, -2).
 */
#include "game/Camera/CameraImpulseSource.hpp"

#include "engine/core/Engine.hpp"
#include "game/Camera/CameraImpulseListener.hpp"

namespace Vesk::VFX {

int CameraImpulseSource::GenerateImpulseWithForce(float force) const
{
    const auto listeners = engine::Engine::Current().FindObjectsOfType<CameraImpulseListener>();
    for (CameraImpulseListener* listener : listeners) {
        listener->AddImpulse(ImpulseDefinition.ImpulseDuration, ImpulseDefinition.CustomImpulseShape,
                             DefaultVelocity * force);
    }
    return static_cast<int>(listeners.size());
}

} // namespace Vesk::VFX
