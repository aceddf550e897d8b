/*
 * Ties an action's subscription to a new component on the button's object, which releases it on
 * destruction.
 */
#include "game/UI/ButtonClickAction.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace Vesk::UI {

ButtonClickAction& ButtonClickAction::Bind(engine::GameObject& object, std::function<void()> action)
{
    auto* button = object.GetComponent<engine::ui::Button>();
    if (button == nullptr) {
        button = &object.AddComponent<engine::ui::Button>();
    }
    // Each call adds its own binding, so a second Bind does not replace the first action.
    auto& binding = object.AddComponent<ButtonClickAction>();
    binding._click = button->Clicked.Subscribe(std::move(action));
    return binding;
}

} // namespace Vesk::UI
