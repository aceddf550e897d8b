#include "game/Gameplay/CommandRingManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <string>

namespace Vesk::Gameplay {

void CommandRingManager::Wire(const Parts& parts)
{
    _deployCost.Reset(parts.DeployCost);
    _buttonAnimator.Reset(parts.ButtonAnimator);
    _button.Reset(parts.Button);
    _retreatButtonAnimator.Reset(parts.RetreatButtonAnimator);
    _retreatButton.Reset(parts.RetreatButton);
}

ViraDuravoGameManager* CommandRingManager::GetViraDuravoGameManager()
{
    if (!_viraDuravoGameManager) {
        _viraDuravoGameManager.Reset(engine::Engine::Current().FindObjectOfType<ViraDuravoGameManager>(true));
    }
    return _viraDuravoGameManager.Get();
}

void CommandRingManager::OnEnable()
{
    ViraDuravoGameManager* manager = GetViraDuravoGameManager();
    auto* input = Common::VeskInputManager::Instance();
    if (manager != nullptr && manager->SuppressCommandUI()) {
        if (input != nullptr) {
            input->isUnitCommandInGameplayActive = false;
        }
        GetGameObject().SetActive(false);
        return;
    }
    if (input != nullptr) {
        input->isUnitCommandInGameplayActive = true;
    }
    const TileUnit* unit = nullptr;
    if (manager != nullptr) {
        unit = manager->CurrentCommandUnit ? manager->CurrentCommandUnit.Get()
                                           : manager->CurrentSelectUnit.Get();
    }
    DisableRetreatButton(unit != nullptr && unit->WasCharmed());
}

void CommandRingManager::SetDeployCost(int deployCost)
{
    if (auto* text = _deployCost.Get()) {
        // Appended, not added to a literal: GCC 12 warns falsely about the operator+ form at -O2.
        std::string line(1, '\n');
        text->SetText(line.append(std::to_string(deployCost)));
    }
}

void CommandRingManager::Disable(engine::anim::Animator* animator, engine::ui::Button* button, bool disable)
{
    if (animator != nullptr) {
        animator->SetBool(engine::anim::ParameterId("Disable"), disable);
    }
    if (button != nullptr) {
        button->SetInteractable(!disable);
    }
}

void CommandRingManager::DisableCancelButton(bool disable)
{
    Disable(_buttonAnimator.Get(), _button.Get(), disable);
}

void CommandRingManager::DisableRetreatButton(bool disable)
{
    Disable(_retreatButtonAnimator.Get(), _retreatButton.Get(), disable);
}

} // namespace Vesk::Gameplay
