/*
 * Polls the run's FreePass count each frame and switches the marker only on a change, treating
 * missing game data or no session as hidden.
 */
#include "game/UI/Run/PlayerMenuFreePassIndicator.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk::UI {

void PlayerMenuFreePassIndicator::RefreshVisibility(bool forceRefresh)
{
    engine::GameObject* marker = _freePassLayoutGroup.Get();
    if (marker == nullptr) {
        return;
    }
    const auto* data = Core::GameData::Instance();
    const bool visible = data != nullptr && data->HaveSession && data->CurrentSession.FreePass > 0;
    // The stored state starts empty, which equals neither true nor false, so even an unforced
    // first call sets the marker.
    if (!forceRefresh && _lastVisibleState == visible) {
        return;
    }
    marker->SetActive(visible);
    _lastVisibleState = visible;
}

} // namespace Vesk::UI
