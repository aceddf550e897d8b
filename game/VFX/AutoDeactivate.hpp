#pragma once

// Switches a one-shot object off a fixed time after it was switched on. Switching the
// object off earlier cancels the wait; each show starts a full wait again, so a
// message shown again over itself stays for its whole time.

#include "engine/core/Component.hpp"
#include "engine/sequence/SequenceHandle.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::VFX {

class AutoDeactivate final : public engine::Component
{
public:
    static constexpr float DEFAULT_DEACTIVATION_TIME = 5.0f;
    float deactivationTime = DEFAULT_DEACTIVATION_TIME;

    // Activates the object; when it is shown already, its auto-deactivate waits anew.
    static void Show(engine::GameObject& object);
    // Drops the pending wait and starts a full one.
    void Restart();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence HideLater();

    engine::SequenceHandle _pending;
};

} // namespace Vesk::VFX
