#pragma once

// The battle's result screens: shows the one the battle manager names once the battle has
// ended, with its header, gold, crown and winner lines.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace Vesk::Gameplay {
class ViraDuravoGameManager;
}

namespace Vesk::UI {

class VictoryResult;

class BattleResultPanels : public engine::Component
{
public:
    engine::Ref<Gameplay::ViraDuravoGameManager> Manager;
    engine::Ref<engine::GameObject> _victoryPanel;
    engine::Ref<VictoryResult> _victoryHeader;
    engine::Ref<engine::ui::Text> _goldRewardText;
    engine::Ref<engine::GameObject> _retryPanel;
    engine::Ref<engine::GameObject> _defeatedPanel;
    engine::Ref<engine::ui::Text> CrownGained;
    engine::Ref<engine::GameObject> _victoryPanelVersus;
    engine::Ref<VictoryResult> _versusHeader;
    engine::Ref<engine::ui::Text> _victoryPanelVersusWinnerText;

    // Shows the named panel ("victory", "retry", "defeated", "versus"; empty hides them all).
    void Show(const std::string& panel);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::string _shown;
};

} // namespace Vesk::UI
