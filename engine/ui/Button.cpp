#include "engine/ui/Button.hpp"

namespace engine::ui {

void Button::Press()
{
    if (IsInteractable()) {
        Clicked.Raise();
    }
}

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.Button == 0) {
        Press();
    }
}

} // namespace engine::ui
