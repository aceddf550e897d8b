/*
 * On enable, deactivates its own object, then links the vertical and horizontal neighbour pairs
 * independently of each other.
 */
#include "game/Common/AutoRemoveButtonThenRebindNavigation.hpp"

#include "engine/core/GameObject.hpp"

namespace Vesk::Common {

void AutoRemoveButtonThenRebindNavigation::OnEnable()
{
    GetGameObject().SetActive(false);
    // Both ends must be alive; with one missing, the other keeps its old link.
    if (_buttonToPadNorth.IsAlive() && _buttonToPadSouth.IsAlive()) {
        _buttonToPadNorth->SelectOnDown = _buttonToPadSouth;
        _buttonToPadSouth->SelectOnUp = _buttonToPadNorth;
    }
    if (_buttonToPadEast.IsAlive() && _buttonToPadWest.IsAlive()) {
        _buttonToPadEast->SelectOnLeft = _buttonToPadWest;
        _buttonToPadWest->SelectOnRight = _buttonToPadEast;
    }
}

} // namespace Vesk::Common
