#pragma once

// The start screen's wait: the first press of any button, key or touch after the
// screen started opens the title scene. The handler runs once, so presses during
// the load do nothing.

#include "engine/core/Component.hpp"
#include "engine/events/Subscription.hpp"

namespace Vesk::Common {

class AnyKeyToContinue final : public engine::Component
{
public:
    static constexpr int TITLE_BUILD_INDEX = 1;

    // Opens the title scene directly, without a fade.
    void StartGame();

protected:
    void Start() override;

private:
    engine::Subscription _press;
};

} // namespace Vesk::Common
