#pragma once

// After a click with the mouse or a touch, gives up the UI selection so that the
// button does not stay selected.

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace Vesk::UI {

class CustomButton final : public engine::Component, public engine::ui::PointerClickHandler
{
public:
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Vesk::UI
