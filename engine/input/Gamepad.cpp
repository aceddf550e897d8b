#include "engine/input/Gamepad.hpp"

#include <algorithm>

namespace engine::input {
namespace {

constexpr int FIRST_DPAD = static_cast<int>(GamepadButton::DpadUp);

} // namespace

Gamepad::Gamepad(int id, DeviceDescription description) : InputDevice(id, std::move(description))
{
    // In the order of GamepadButton up to the d-pad.
    const char* names[] = {"buttonSouth",  "buttonEast",    "buttonWest",     "buttonNorth",
                           "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress",
                           "select",       "start"};
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        _buttons[i] = &AddControl(names[i], ControlType::Button);
    }
    _leftStick = &AddControl("leftStick", ControlType::Vector);
    _rightStick = &AddControl("rightStick", ControlType::Vector);
    _dpad = &AddControl("dpad", ControlType::Vector);
    _leftTrigger = &AddControl("leftTrigger", ControlType::Button);
    _rightTrigger = &AddControl("rightTrigger", ControlType::Button);
}

InputControl& Gamepad::Button(GamepadButton button) const
{
    const int index = static_cast<int>(button);
    if (index >= FIRST_DPAD) {
        const char* directions[] = {"up", "down", "left", "right"};
        return *_dpad->Child(directions[index - FIRST_DPAD]);
    }
    return *_buttons[static_cast<std::size_t>(index)];
}

InputControl* Gamepad::FirstButtonPressedThisFrame() const
{
    if (InputControl* button = InputDevice::FirstButtonPressedThisFrame()) {
        return button;
    }
    for (const auto& direction : _dpad->Children()) {
        if (direction->Type() == ControlType::Button && direction->WasPressedThisFrame()) {
            return direction.get();
        }
    }
    return nullptr;
}

bool Gamepad::OnEvent(const InputEvent& event)
{
    if (event.Type == InputEventType::Button && event.Code >= 0 &&
        event.Code <= static_cast<int>(GamepadButton::DpadRight)) {
        return ApplyButton(static_cast<GamepadButton>(event.Code), event.Down);
    }
    if (event.Type == InputEventType::Axis && event.Code >= 0 &&
        event.Code <= static_cast<int>(GamepadAxis::RightTrigger)) {
        return ApplyAxis(static_cast<GamepadAxis>(event.Code), event.Value);
    }
    return false;
}

bool Gamepad::ApplyButton(GamepadButton button, bool down)
{
    const int index = static_cast<int>(button);
    if (index < FIRST_DPAD) {
        _buttons[static_cast<std::size_t>(index)]->SetPressed(down);
        return down;
    }
    _dpadDown[static_cast<std::size_t>(index - FIRST_DPAD)] = down;
    const auto axis = [&](int positive, int negative) {
        return (_dpadDown[static_cast<std::size_t>(positive)] ? 1.0f : 0.0f) -
               (_dpadDown[static_cast<std::size_t>(negative)] ? 1.0f : 0.0f);
    };
    _dpad->SetValue(Vector2{axis(3, 2), axis(0, 1)});
    return down;
}

bool Gamepad::ApplyAxis(GamepadAxis axis, float value)
{
    const int index = static_cast<int>(axis);
    if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) {
        InputControl& trigger = axis == GamepadAxis::LeftTrigger ? *_leftTrigger : *_rightTrigger;
        trigger.SetValue(std::clamp(value, 0.0f, 1.0f));
        return trigger.ReadFloat() > ANALOG_USE_THRESHOLD;
    }
    _rawSticks[static_cast<std::size_t>(index)] = std::clamp(value, -1.0f, 1.0f);
    const bool left = index < 2;
    const std::size_t first = left ? 0 : 2;
    InputControl& stick = left ? *_leftStick : *_rightStick;
    stick.SetValue(ApplyDeadZone({_rawSticks[first], _rawSticks[first + 1]}));
    return stick.Magnitude() > ANALOG_USE_THRESHOLD;
}

Vector2 Gamepad::ApplyDeadZone(Vector2 raw)
{
    const float length = raw.Length();
    if (length < STICK_DEAD_ZONE) {
        return {};
    }
    const float scaled = std::min((length - STICK_DEAD_ZONE) / (STICK_DEAD_ZONE_MAX - STICK_DEAD_ZONE), 1.0f);
    return raw / length * scaled;
}

void Gamepad::ResetState()
{
    InputDevice::ResetState();
    _dpadDown = {};
    _rawSticks = {};
}

} // namespace engine::input
