#pragma once

// The in-battle tutorial: six steps, each showing one instruction page and asking for
// one action. Its presence on the battle manager's object makes the battle a tutorial
// battle; the gates of the actions read its step, and the action each step asks for
// completes it, which switches the scene's groups of that step on and off.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

namespace Vesk {

namespace Gameplay {
class TerrainTile;
}

class CoreGameplayTutorial final : public engine::Component
{
public:
    static constexpr int STEP_COUNT = 6;
    // The step whose completion points at the unit to retreat.
    static constexpr int POINT_AT_RETREAT_STEP = 2;

    int TutorialStep = 0;
    // Entry s: the objects switched on (off) when step s is completed.
    std::array<std::vector<engine::Ref<engine::GameObject>>, STEP_COUNT> UnlockItemStep;
    std::array<std::vector<engine::Ref<engine::GameObject>>, STEP_COUNT> LockItemStep;
    engine::Ref<Gameplay::TerrainTile> RetreatTutorialTile;
    // The instruction page of each step.
    std::vector<engine::Ref<engine::GameObject>> TutorialModule;

    // Completes the current step and shows the next page.
    void ProgressTutorialStep();

protected:
    void Start() override;

private:
    void ShowPage(int step);
};

} // namespace Vesk
