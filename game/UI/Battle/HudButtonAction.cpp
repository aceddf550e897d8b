/*
 * Binds an action to an object's button, reusing a button already there, and stores the
 * subscription in a component on the same object so that both end together.
 */
#include "game/UI/Battle/HudButtonAction.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace Vesk::UI {

HudButtonAction& HudButtonAction::Bind(engine::GameObject& object, std::function<void()> action)
{
    auto* button = object.GetComponent<engine::ui::Button>();
    if (button == nullptr) {
        button = &object.AddComponent<engine::ui::Button>();
    }
    auto& binding = object.AddComponent<HudButtonAction>();
    binding._click = button->Clicked.Subscribe(std::move(action));
    return binding;
}

} // namespace Vesk::UI
