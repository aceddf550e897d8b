#include "game/UI/ButtonClickAction.hpp"

#include "engine/ui/Button.hpp"

namespace Vesk::UI {

void ButtonClickAction::Bind(engine::ui::Button& button, std::function<void()> action)
{
    _click = button.Clicked.Subscribe(std::move(action));
}

} // namespace Vesk::UI
