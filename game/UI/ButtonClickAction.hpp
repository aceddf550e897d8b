#pragma once

// Runs an action when the button on its object is clicked, for as long as it lives;
// scenes built in code bind their buttons with it.

#include "engine/core/Component.hpp"
#include "engine/events/Subscription.hpp"

#include <functional>

namespace engine::ui {
class Button;
}

namespace Vesk::UI {

class ButtonClickAction final : public engine::Component
{
public:
    // Replaces any earlier action.
    void Bind(engine::ui::Button& button, std::function<void()> action);

private:
    engine::Subscription _click;
};

} // namespace Vesk::UI
