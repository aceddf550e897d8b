/*
 * Configures and fires impulse sources and sets how strong the listener's lingering noise is.
 * ScreenShakeFromProfile copies a profile into the source and the listener before firing,
 * CameraShake fires a source as it stands with the noise silenced, and StartShakeReduction tweens
 * the noise gain to zero. Callers reach the manager through the engine's singleton slot, which
 * Awake fills.
 */
#include "game/Camera/CameraShakeManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Camera/CameraImpulseListener.hpp"
#include "game/Camera/CameraImpulseSource.hpp"
#include "game/Camera/CameraShakeProfile.hpp"

#include <typeinfo>

namespace Vesk::VFX {

CameraShakeManager* CameraShakeManager::Instance()
{
    if (!engine::Engine::HasCurrent()) {
        return nullptr;
    }
    // The slot holds a plain Component, so this cast relies on Awake storing a CameraShakeManager
    // under this type's key.
    return static_cast<CameraShakeManager*>(
        engine::Engine::Current().SingletonSlot(typeid(CameraShakeManager)).Get());
}

void CameraShakeManager::Awake()
{
    // One per scene and not kept across loads, so it holds the slot without the singleton's keep-alive.
    engine::Ref<engine::Component>& slot = engine::Engine::Current().SingletonSlot(typeid(CameraShakeManager));
    // A slot whose manager is gone is taken over, while a live one keeps its place.
    if (!slot.IsAlive()) {
        slot = engine::Ref<engine::Component>(this);
    }
}

void CameraShakeManager::CameraShake(CameraImpulseSource& source) const
{
    // The listener still times a reaction after the impulse, but at gain 0 its noise adds nothing.
    ResetImpulseListener();
    source.GenerateImpulseWithForce(globalShakeForce);
}

void CameraShakeManager::SetupScreenShakeSettings(const CameraShakeProfile& profile,
                                                  CameraImpulseSource& source) const
{
    // These values stay on the source, so a later CameraShake with it repeats this shape and
    // velocity at the global force.
    source.ImpulseDefinition.ImpulseDuration = profile.impactTime;
    source.ImpulseDefinition.CustomImpulseShape = profile.impulseCurve;
    source.DefaultVelocity = profile.defaultVelocity;
    if (CameraImpulseListener* listener = impulseListener.Get()) {
        listener->ReactionSettings = {profile.listenerAmplitude, profile.listenerFrequency, profile.listenerDuration};
    }
}

void CameraShakeManager::ScreenShakeFromProfile(const CameraShakeProfile& profile,
                                                CameraImpulseSource& source) const
{
    // Must come before firing, because AddImpulse takes the duration, curve, velocity and reaction
    // time as they are at that moment.
    SetupScreenShakeSettings(profile, source);
    source.GenerateImpulseWithForce(profile.impactForce);
}

void CameraShakeManager::StartShakeReduction(const CameraShakeProfile& profile)
{
    CameraImpulseListener* listener = impulseListener.Get();
    if (listener == nullptr) {
        return;
    }
    // A second reduction replaces the first, so a single fade writes the gain.
    _shakeReductionTween.Kill();
    // The fade runs over later frames and must survive the listener being destroyed, hence the Ref
    // in place of the raw pointer.
    const engine::Ref<CameraImpulseListener> target(listener);
    _shakeReductionTween =
        engine::Engine::Current()
            .Tweens()
            .To<float>(
                listener->GetGameObject(),
                [target] { return target ? target->ReactionSettings.AmplitudeGain : 0.0f; },
                [target](float gain) {
                    if (CameraImpulseListener* alive = target.Get()) {
                        alive->ReactionSettings.AmplitudeGain = gain;
                    }
                },
                0.0f, profile.shakeReductionDuration)
            .SetEase(profile.shakeReductionEase);
}

void CameraShakeManager::ResetImpulseListener() const
{
    if (CameraImpulseListener* listener = impulseListener.Get()) {
        listener->ReactionSettings.AmplitudeGain = 0.0f;
    }
}

} // namespace Vesk::VFX
