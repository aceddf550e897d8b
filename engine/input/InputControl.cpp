/*
 * Holds a control's value and derives its press, release and change flags from each new value.
 * BeginFrame clears the flags, then any number of SetValue calls add to them until the next frame.
 * A vector control also passes its value down to six child controls, which track their own flags
 * in the same way.
 */
#include "engine/input/InputControl.hpp"

#include <algorithm>
#include <cmath>

namespace engine::input {

InputControl::InputControl(InputDevice& device, std::string path, ControlType type)
    : _device(&device), _path(std::move(path)), _type(type)
{
    if (_type == ControlType::Vector) {
        // SetValue writes the children by index, so this order must not change.
        AddChild("x", ControlType::Axis);
        AddChild("y", ControlType::Axis);
        for (const char* direction : {"up", "down", "left", "right"}) {
            AddChild(direction, ControlType::Button);
        }
    }
}

void InputControl::AddChild(std::string name, ControlType type)
{
    _children.push_back(std::make_unique<InputControl>(*_device, _path + "/" + name, type));
}

float InputControl::Magnitude() const
{
    return _type == ControlType::Vector ? _value.Length() : std::fabs(_value.x);
}

InputControl* InputControl::Child(std::string_view name) const
{
    for (const auto& child : _children) {
        const std::string& path = child->Path();
        // The length check stops partial suffixes: under "leftStick", "up" needs 9 + 1 + 2 = 12
        // characters, so "p" does not match "leftStick/up".
        if (path.size() == _path.size() + 1 + name.size() && path.ends_with(name)) {
            return child.get();
        }
    }
    return nullptr;
}

void InputControl::SetValue(Vector2 value)
{
    if (_type != ControlType::Vector) {
        value.y = 0.0f;
    }
    // A repeated value sets no flags. The y of a scalar is cleared first so that it cannot count
    // as a change.
    if (value == _value) {
        return;
    }
    const bool wasPressed = IsPressed();
    _value = value;
    _changedThisFrame = true;
    const bool isPressed = IsPressed();
    // Flags accumulate, so going 0, 1, 0 within one frame leaves both pressed and released set.
    _pressedThisFrame = _pressedThisFrame || (!wasPressed && isPressed);
    _releasedThisFrame = _releasedThisFrame || (wasPressed && !isPressed);
    if (_type == ControlType::Vector) {
        // Children in the order they were added: x, y, up, down, left, right.
        _children[0]->SetValue(value.x);
        _children[1]->SetValue(value.y);
        // For (0.3, -0.8), down gets 0.8 and counts as pressed, right gets 0.3 and does not, and
        // up and left get 0.
        _children[2]->SetValue(std::max(value.y, 0.0f));
        _children[3]->SetValue(std::max(-value.y, 0.0f));
        _children[4]->SetValue(std::max(-value.x, 0.0f));
        _children[5]->SetValue(std::max(value.x, 0.0f));
    }
}

void InputControl::BeginFrame()
{
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _changedThisFrame = false;
    for (auto& child : _children) {
        child->BeginFrame();
    }
}

} // namespace engine::input
