/*
 * Keeps a device's controls, finds them by path and gates the events that reach them. In a frame,
 * BeginFrame must run before the events, which go through Apply to the derived class's OnEvent.
 * Disabling the device blocks that route and puts the controls back to rest.
 */
#include "engine/input/InputDevice.hpp"

namespace engine::input {
namespace {

std::string_view KindName(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::Keyboard:
        return "Keyboard";
    case DeviceKind::Mouse:
        return "Mouse";
    case DeviceKind::Touchscreen:
        return "Touchscreen";
    case DeviceKind::Gamepad:
        return "Gamepad";
    }
    // Reached only by a value outside the listed kinds.
    return "Device";
}

InputControl* FindIn(const std::vector<std::unique_ptr<InputControl>>& controls, std::string_view path)
{
    for (const auto& control : controls) {
        const std::string& own = control->Path();
        if (own == path) {
            return control.get();
        }
        // Children carry full paths, so the whole path is passed down. The '/' test keeps
        // "leftStickPress" from being searched for under "leftStick".
        if (path.size() > own.size() && path.starts_with(own) && path[own.size()] == '/') {
            if (InputControl* child = FindIn(control->Children(), path)) {
                return child;
            }
        }
    }
    return nullptr;
}

} // namespace

InputDevice::InputDevice(int id, DeviceDescription description)
    : _id(id), _description(std::move(description))
{
    // Reads the member because the parameter has already been moved from.
    SetName(_description.DisplayName);
}

std::string InputDevice::DescriptionText() const
{
    std::string text =
        std::string(KindName(Kind())) + " #" + std::to_string(_id) + " \"" + _description.DisplayName + "\"";
    for (const std::string* part :
         {&_description.Product, &_description.Manufacturer, &_description.Interface}) {
        // Empty parts are left out along with their comma.
        if (!part->empty()) {
            text += ", " + *part;
        }
    }
    return text;
}

void InputDevice::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (!enabled) {
        // The reset sets values directly, not through Apply, so it works although the device is
        // already disabled. Buttons held until now report a release this frame.
        ResetState();
    }
}

InputControl* InputDevice::FindControl(std::string_view path) const
{
    return FindIn(_controls, path);
}

bool InputDevice::AnyButtonPressedThisFrame() const
{
    return FirstButtonPressedThisFrame() != nullptr;
}

InputControl* InputDevice::FirstButtonPressedThisFrame() const
{
    // Only top-level buttons are looked at, in the order they were added, so pushing a stick does
    // not count through its derived "up" or "left" child.
    for (const auto& control : _controls) {
        if (control->Type() == ControlType::Button && control->WasPressedThisFrame()) {
            return control.get();
        }
    }
    return nullptr;
}

bool InputDevice::Apply(const InputEvent& event)
{
    return _enabled && OnEvent(event);
}

void InputDevice::BeginFrame()
{
    for (auto& control : _controls) {
        control->BeginFrame();
    }
}

InputControl& InputDevice::AddControl(std::string path, ControlType type)
{
    // Controls are allocated one by one, so references returned earlier survive growth of the
    // vector.
    _controls.push_back(std::make_unique<InputControl>(*this, std::move(path), type));
    return *_controls.back();
}

void InputDevice::ResetState()
{
    for (auto& control : _controls) {
        control->SetValue(Vector2{});
    }
}

} // namespace engine::input
