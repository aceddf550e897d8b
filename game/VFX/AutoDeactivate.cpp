/*
 * Keeps at most one pending wait, which ends by deactivating the object.
 */
#include "game/VFX/AutoDeactivate.hpp"

#include "engine/core/GameObject.hpp"

namespace Vesk::VFX {

void AutoDeactivate::Show(engine::GameObject& object)
{
    if (!object.ActiveSelf()) {
        // Activation leads to OnEnable, which starts the wait, so no Restart is needed here.
        object.SetActive(true);
        return;
    }
    if (auto* timer = object.GetComponent<AutoDeactivate>()) {
        timer->Restart();
    }
}

void AutoDeactivate::Restart()
{
    // The old wait must stop first, or it would hide the object before the new time is up.
    StopSequence(_pending);
    if (IsActiveAndEnabled()) {
        _pending = StartSequence(HideLater());
    }
}

void AutoDeactivate::OnEnable()
{
    Restart();
}

void AutoDeactivate::OnDisable()
{
    StopSequence(_pending);
}

engine::Sequence AutoDeactivate::HideLater()
{
    co_await engine::WaitSeconds(deactivationTime, engine::Clock::Scaled);
    GetGameObject().SetActive(false);
}

} // namespace Vesk::VFX
