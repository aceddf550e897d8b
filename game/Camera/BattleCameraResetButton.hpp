#pragma once

// Offers the battle camera's reset on a UI button.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vesk::VFX {

class BattleCameraController;

class BattleCameraResetButton : public engine::Component
{
public:
    // Scene-set; else the first controller in the scene, looked up when first needed.
    engine::Ref<BattleCameraController> battleCameraController;

    void ResetBattleCamera();
};

} // namespace Vesk::VFX
