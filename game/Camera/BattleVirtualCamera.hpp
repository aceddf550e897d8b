#pragma once

// The battle's virtual camera: every frame it puts the main camera where the
// framing on its object says, moved by its own world position (the rig's root pans
// it), by the camera offset and by the impulses its listener feels, and sized by
// the framing distance less the offset's dolly, which is also the distance the
// world's fog reads.

#include "engine/core/Component.hpp"

namespace Vesk::VFX {

class BattleVirtualCamera : public engine::Component
{
public:
    // Moves the main camera now; false without a render service or a framing.
    bool Apply() const;

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace Vesk::VFX
