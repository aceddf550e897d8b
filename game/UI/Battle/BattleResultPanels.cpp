/*
 * Compares the panel name the battle manager publishes with the one last shown, once per
 * LateUpdate, and redraws only when they differ. Start shows the empty name first, so the panels
 * begin hidden and the comparison has a known starting point. Texts are copied only at a switch,
 * so the manager must fill its strings before it changes the name.
 */
#include "game/UI/Battle/BattleResultPanels.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/VictoryResult.hpp"

namespace Vesk::UI {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}

} // namespace

void BattleResultPanels::Start()
{
    Show({});
}

void BattleResultPanels::LateUpdate()
{
    const Gameplay::ViraDuravoGameManager* manager = Manager.Get();
    if (manager != nullptr && manager->ShownResultPanel != _shown) {
        Show(manager->ShownResultPanel);
    }
}

void BattleResultPanels::Show(const std::string& panel)
{
    // Recorded before the early return below, so an empty name also counts as shown.
    _shown = panel;
    const std::pair<const engine::Ref<engine::GameObject>*, const char*> panels[] = {
        {&_victoryPanel, "victory"}, {&_retryPanel, "retry"}, {&_defeatedPanel, "defeated"},
        {&_victoryPanelVersus, "versus"}};
    for (const auto& [object, name] : panels) {
        if (engine::GameObject* live = object->Get()) {
            // A name that matches none of the four leaves them all inactive.
            live->SetActive(panel == name);
        }
    }
    const Gameplay::ViraDuravoGameManager* manager = Manager.Get();
    if (manager == nullptr || panel.empty()) {
        return;
    }
    for (const auto* header : {&_victoryHeader, &_versusHeader}) {
        if (VictoryResult* live = header->Get()) {
            live->SetupVictoryResult(manager->ResultHeaderText);
        }
    }
    SetText(_goldRewardText, manager->GoldRewardText);
    SetText(CrownGained, manager->CrownGainedText);
    SetText(_victoryPanelVersusWinnerText, manager->VersusWinnerText);
}

} // namespace Vesk::UI
