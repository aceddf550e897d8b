#pragma once

// Keeps a HUD button's click bound to an action for as long as the button's object lives.

#include "engine/core/Component.hpp"
#include "engine/events/Subscription.hpp"

#include <functional>

namespace engine::ui {
class Button;
}

namespace Vesk::UI {

class HudButtonAction : public engine::Component
{
public:
    // Adds a button and its action to the object.
    static HudButtonAction& Bind(engine::GameObject& object, std::function<void()> action);

protected:
    void OnDestroy() override { _click.Reset(); }

private:
    engine::Subscription _click;
};

} // namespace Vesk::UI
