#pragma once

// The popup asked before the marker crosses to a water node without a free pass. The
// crossing always goes ahead once confirmed: its price is never checked, so gold may go
// below zero.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <functional>

namespace engine::ui {
class UIWindow;
}

namespace Vesk::UI {

class PortManager final : public engine::Component
{
public:
    static constexpr int PortTravelCost = 500;

    engine::Ref<engine::ui::UIWindow> _window;
    // The asking node's continuation, set before the popup opens.
    std::function<void()> OnConfirm;

    void OpenPortPopup();
    // Pays the crossing, lets the move go on and closes the popup; bound to its confirm button.
    void Confirm();
};

} // namespace Vesk::UI
