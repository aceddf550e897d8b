#include "game/Gameplay/Tutorial/CoreGameplayTutorial.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include <string>

namespace Vesk {

namespace {

void SetGroupActive(const std::vector<engine::Ref<engine::GameObject>>& group, bool active, int step)
{
    for (const auto& object : group) {
        if (object) {
            object->SetActive(active);
        } else {
            engine::Log::Warning("Tutorial step " + std::to_string(step) + " names a missing object");
        }
    }
}

} // namespace

void CoreGameplayTutorial::Start()
{
    ShowPage(TutorialStep);
}

void CoreGameplayTutorial::ShowPage(int step)
{
    if (step < 0 || step >= static_cast<int>(TutorialModule.size()) || !TutorialModule[static_cast<std::size_t>(step)]) {
        engine::Log::Warning("The tutorial has no page for step " + std::to_string(step));
        return;
    }
    TutorialModule[static_cast<std::size_t>(step)]->SetActive(true);
}

void CoreGameplayTutorial::ProgressTutorialStep()
{
    for (const auto& page : TutorialModule) {
        if (page) {
            page->SetActive(false);
        }
    }
    const int step = TutorialStep;
    if (step >= 0 && step < STEP_COUNT) {
        const auto index = static_cast<std::size_t>(step);
        SetGroupActive(UnlockItemStep[index], true, step);
        SetGroupActive(LockItemStep[index], false, step);
        if (step == POINT_AT_RETREAT_STEP) {
            Gameplay::TileUnit* unit = RetreatTutorialTile ? RetreatTutorialTile->Unit() : nullptr;
            if (unit != nullptr) {
                unit->SetTutorialIndicator(true);
            } else {
                engine::Log::Warning("The tutorial's retreat tile holds no unit");
            }
        }
    }
    TutorialStep = step + 1;
    engine::Log::Info("Tutorial step " + std::to_string(TutorialStep) + " reached");
    ShowPage(TutorialStep);
}

} // namespace Vesk
