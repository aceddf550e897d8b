/*
 * Resets navigation and sets the gameplay flag on the input manager, doing nothing without one.
 */
#include "game/Common/SceneChange.hpp"

#include "game/Common/VeskInputManager.hpp"

namespace Vesk::Common {

void SceneChange::Prepare(bool isGameplayScene)
{
    if (auto* input = VeskInputManager::Instance()) {
        input->ClearNavigation();
        input->SetIsGameplayScene(isGameplayScene);
    }
}

} // namespace Vesk::Common
