/*
 * Opens the crossing popup and, on confirmation, takes the price from the run's gold, calls the
 * asker's continuation and hides the window, in that order.
 */
#include "game/UI/Run/PortManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk::UI {

void PortManager::OpenPortPopup()
{
    if (auto* window = _window.Get()) {
        window->Show();
    } else {
        engine::Log::Warning("PortManager: no popup window to open");
    }
}

void PortManager::Confirm()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        engine::Log::Warning("PortManager: no game data; the crossing was not paid");
        return;
    }
    // Without a session nothing is paid, the continuation does not run and the popup stays open.
    if (!data->HaveSession) {
        data->PlayUISFX(false);
        return;
    }
    auto& gold = data->CurrentSession.Gold;
    // With 200 gold the balance becomes 200 - 500 = -300.
    gold.SetValue(gold.Value() - PortTravelCost);
    data->PlayUISFX(true);
    if (OnConfirm) {
        // A copy: the continuation may set the next node's action.
        const auto proceed = OnConfirm;
        proceed();
    }
    if (auto* window = _window.Get()) {
        window->Hide();
    }
}

} // namespace Vesk::UI
