#pragma once

// Puts a battle into the in-battle tutorial at a step, as the tutorial scene does.

#include "engine/core/GameObject.hpp"
#include "game/Gameplay/Tutorial/CoreGameplayTutorial.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

inline Vesk::CoreGameplayTutorial& StartTutorialAt(Vesk::Gameplay::ViraDuravoGameManager& manager, int step)
{
    auto* tutorial = manager.Tutorial();
    if (tutorial == nullptr) {
        tutorial = &manager.GetGameObject().AddComponent<Vesk::CoreGameplayTutorial>();
    }
    tutorial->TutorialStep = step;
    manager.IsTutorialScene = true;
    return *tutorial;
}
