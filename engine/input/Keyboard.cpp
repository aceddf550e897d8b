/*
 * Creates a button control for each key, applies button events to them, and derives shift, ctrl
 * and alt from their left and right keys after each change.
 */
#include "engine/input/Keyboard.hpp"

namespace engine::input {

Keyboard::Keyboard(int id, DeviceDescription description) : InputDevice(id, std::move(description))
{
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        _keys[i] = &AddControl(std::string(KeyName(static_cast<Key>(i))), ControlType::Button);
    }
    _shift = &AddControl("shift", ControlType::Button);
    _ctrl = &AddControl("ctrl", ControlType::Button);
    _alt = &AddControl("alt", ControlType::Button);
}

bool Keyboard::OnEvent(const InputEvent& event)
{
    if (event.Type != InputEventType::Button || event.Code < 0 ||
        event.Code >= static_cast<int>(Key::Count)) {
        return false;
    }
    _keys[static_cast<std::size_t>(event.Code)]->SetPressed(event.Down);
    // Recomputed from both sides, so releasing left shift while right shift is held keeps "shift"
    // pressed.
    UpdateCombined();
    // A release still changes the control but returns false, unlike a press.
    return event.Down;
}

void Keyboard::UpdateCombined()
{
    _shift->SetPressed(IsPressed(Key::LeftShift) || IsPressed(Key::RightShift));
    _ctrl->SetPressed(IsPressed(Key::LeftCtrl) || IsPressed(Key::RightCtrl));
    _alt->SetPressed(IsPressed(Key::LeftAlt) || IsPressed(Key::RightAlt));
}

} // namespace engine::input
