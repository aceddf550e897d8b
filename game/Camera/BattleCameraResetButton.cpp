/*
 * Passes a button press on to the battle camera controller, keeping the reference it finds so that
 * later presses need no search; without a controller the press does nothing.
 */
#include "game/Camera/BattleCameraResetButton.hpp"

#include "engine/core/Engine.hpp"
#include "game/Camera/BattleCameraController.hpp"

namespace Vesk::VFX {

void BattleCameraResetButton::ResetBattleCamera()
{
    if (!battleCameraController) {
        battleCameraController.Reset(engine::Engine::Current().FindObjectOfType<BattleCameraController>(true));
    }
    if (BattleCameraController* controller = battleCameraController.Get()) {
        controller->ResetCameraToInitialState();
    }
}

} // namespace Vesk::VFX
