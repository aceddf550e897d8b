#pragma once

// Keeps the command buttons in step with the spendable points of the side whose turn
// it is: every change of either side's points reaches the battle manager's
// OnPlayerCPChange, and each update the manager raises lets the deploy button take
// only a cost the side can pay and the Draw button only a turn with a point left. A
// deployed unit needs no command buttons, so a deployment closes them.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/ui/Button.hpp"

#include <vector>

namespace Vesk::Gameplay {
class ViraDuravoGameManager;
}

namespace Vesk::UI {

class CommandPointButtons final : public engine::Component
{
public:
    engine::Ref<Gameplay::ViraDuravoGameManager> Manager;
    engine::Ref<engine::ui::Button> DeployButton;
    engine::Ref<engine::ui::Button> DrawButton;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Vesk::UI
