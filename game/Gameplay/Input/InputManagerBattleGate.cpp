/*
 * Answers the battle's questions about who may act by asking the VeskInputManager singleton,
 * looked up anew on each call so that no pointer to it is kept. The permission queries answer true
 * when there is no manager, and HasInputManager lets a caller tell that case apart.
 */
#include "game/Gameplay/Input/InputManagerBattleGate.hpp"

#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskUISelection.hpp"

namespace Vesk::Gameplay {

using Common::VeskInputManager;

bool InputManagerBattleGate::HasInputManager() const
{
    return VeskInputManager::Instance() != nullptr;
}

bool InputManagerBattleGate::IsDeviceAllowedForCurrentPlayer(const engine::input::InputDevice* device) const
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    // The null test must come first: it short-circuits the member call, so without a manager even
    // a null device is allowed.
    return manager == nullptr || manager->IsDeviceAllowedForCurrentPlayer(device);
}

bool InputManagerBattleGate::IsDeviceAssignedToCurrentPlayer(const engine::input::InputDevice* device) const
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    return manager == nullptr || manager->IsDeviceAssignedToCurrentPlayer(device);
}

bool InputManagerBattleGate::IsLastInputAllowedForCurrentPlayer() const
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    return manager == nullptr || manager->IsLastInputAllowedForCurrentPlayer();
}

bool InputManagerBattleGate::IsPointerInputAllowedForCurrentPlayer()
{
    VeskInputManager* manager = VeskInputManager::Instance();
    return manager == nullptr || manager->IsPointerInputAllowedForCurrentPlayer();
}

void InputManagerBattleGate::ClearSelectionAndMouseHover()
{
    Common::VeskUISelection::ClearSelectionAndMouseHover();
}

} // namespace Vesk::Gameplay
