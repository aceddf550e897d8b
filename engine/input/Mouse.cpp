/*
 * Keeps the pointer position, the movement and scrolling summed over a frame, and the buttons as
 * controls, changed by events and partly cleared by BeginFrame.
 */
#include "engine/input/Mouse.hpp"

namespace engine::input {

Mouse::Mouse(int id, DeviceDescription description) : InputDevice(id, std::move(description))
{
    _position = &AddControl("position", ControlType::Vector);
    _delta = &AddControl("delta", ControlType::Vector);
    _scroll = &AddControl("scroll", ControlType::Vector);
    // Button() indexes _buttons by MouseButton, so the names must follow that enumeration's order.
    const char* names[] = {"leftButton", "rightButton", "middleButton", "forwardButton", "backButton"};
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        _buttons[i] = &AddControl(names[i], ControlType::Button);
    }
}

void Mouse::BeginFrame()
{
    InputDevice::BeginFrame();
    _delta->SetValue(Vector2{});
    _scroll->SetValue(Vector2{});
}

bool Mouse::OnEvent(const InputEvent& event)
{
    switch (event.Type) {
    case InputEventType::PointerMoved:
        _position->SetValue(event.Position);
        // Added up because one frame can bring several moves: (3, 0) and then (2, 1) give a delta
        // of (5, 1), while the position simply takes the latest value.
        _delta->SetValue(_delta->ReadVector() + event.Delta);
        // An event without movement still sets the position but returns false.
        return event.Delta.SqrLength() > 0.0f;
    case InputEventType::Scrolled:
        _scroll->SetValue(_scroll->ReadVector() + event.Delta);
        return event.Delta.SqrLength() > 0.0f;
    case InputEventType::Button:
        if (event.Code < 0 || event.Code >= static_cast<int>(_buttons.size())) {
            return false;
        }
        _buttons[static_cast<std::size_t>(event.Code)]->SetPressed(event.Down);
        return event.Down;
    default:
        return false;
    }
}

void Mouse::ResetState()
{
    // The pointer stays where it is; only buttons and per-frame amounts rest.
    const Vector2 position = Position();
    InputDevice::ResetState();
    _position->SetValue(position);
}

} // namespace engine::input
