/*
 * Folds the groups on an object and its ancestors into one state: alphas multiply, so 0.5 under
 * 0.5 gives 0.25, and a flag stays true only while no enabled group turns it off.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace engine::ui {

CanvasGroup::State CanvasGroup::Combined(const GameObject& object)
{
    State state;
    for (const GameObject* node = &object; node != nullptr; node = node->GetParent()) {
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) {
                continue;
            }
            state.Alpha *= group->Alpha;
            state.Interactable = state.Interactable && group->Interactable;
            state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
        }
    }
    return state;
}

} // namespace engine::ui
