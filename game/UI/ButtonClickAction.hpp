#pragma once

// Runs an action when the button on its object is clicked, for as long as the object
// lives; scenes built in code bind their buttons with it.

#include "engine/core/Component.hpp"
#include "engine/events/Subscription.hpp"

#include <functional>

namespace engine {
class GameObject;
}

namespace Vesk::UI {

class ButtonClickAction final : public engine::Component
{
public:
    // Binds the object's button, adding one when it has none.
    static ButtonClickAction& Bind(engine::GameObject& object, std::function<void()> action);

protected:
    void OnDestroy() override { _click.Reset(); }

private:
    engine::Subscription _click;
};

} // namespace Vesk::UI
