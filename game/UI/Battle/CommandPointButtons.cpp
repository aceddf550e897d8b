/*
 * Holds its subscriptions to the battle manager only while enabled and recomputes both buttons
 * from the manager's current state, keeping no copy of points or turn. A point change is only
 * passed on to the manager; Refresh runs when the manager raises its update or its end-turn
 * toggle, and once on enabling to catch up with what happened before.
 */
#include "game/UI/Battle/CommandPointButtons.hpp"

#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::UI {

void CommandPointButtons::OnEnable()
{
    Gameplay::ViraDuravoGameManager* manager = Manager.Get();
    if (manager == nullptr) {
        // Nothing is subscribed in this case until the component is enabled again.
        return;
    }
    for (const auto& points : manager->CurrentPlayerCommandPoint()) {
        _subscriptions.push_back(points->OnValueChanged.Subscribe([this](int, int now) {
            if (Gameplay::ViraDuravoGameManager* live = Manager.Get()) {
                live->OnPlayerCPChange(now);
            }
        }));
    }
    _subscriptions.push_back(manager->OnPlayerCPUpdate.Subscribe([this] { Refresh(); }));
    _subscriptions.push_back(manager->OnDeploy.Subscribe([this] {
        if (Gameplay::ViraDuravoGameManager* live = Manager.Get()) {
            live->ForceHideCommandUI();
        }
    }));
    // The end-turn toggle sets the Draw button's state; the points then narrow it.
    _subscriptions.push_back(manager->OnEndTurnButtonToggle.Subscribe([this](bool) { Refresh(); }));
    Refresh();
}

void CommandPointButtons::OnDisable()
{
    // The callbacks capture this, so their handles must not be kept past disabling.
    _subscriptions.clear();
}

void CommandPointButtons::Refresh()
{
    const Gameplay::ViraDuravoGameManager* manager = Manager.Get();
    if (manager == nullptr) {
        return;
    }
    const auto* points = manager->CurrentPlayerCommandPointAt(manager->CurrentPlayerTurnIndex());
    // A side without a point record counts as having 0 points, which turns drawing off.
    const int spendable = points == nullptr ? 0 : points->Value();
    if (engine::ui::Button* deploy = DeployButton.Get()) {
        Gameplay::TileUnit* unit = manager->CurrentCommandUnit.Get();
        // With no unit chosen the button stays usable; a unit costing 3 against 2 points disables
        // it.
        deploy->SetInteractable(unit == nullptr || unit->DeployCost() <= spendable);
    }
    if (engine::ui::Button* draw = DrawButton.Get()) {
        draw->SetInteractable(manager->EndTurnButtonInteractable && spendable > 0);
    }
}

} // namespace Vesk::UI
