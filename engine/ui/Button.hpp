#pragma once

// A button: clicked by the pointer or by submit while selected, when interactable.

#include "engine/events/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler
{
public:
    Event<> Clicked;

    // Clicks the button as the pointer would.
    void Press();
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override { Press(); }
};

} // namespace engine::ui
