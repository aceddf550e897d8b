/*
 * Builds input events through one factory function per kind of event. Each starts from Make, which
 * sets the type and device id and leaves the other fields at their defaults, then fills in just
 * the fields that its type uses. Readers should therefore check Type before they rely on a field.
 */
#include "engine/input/InputEvent.hpp"

namespace engine::input {
namespace {

InputEvent Make(InputEventType type, int deviceId)
{
    InputEvent event;
    event.Type = type;
    event.DeviceId = deviceId;
    return event;
}

// Keys, mouse buttons and gamepad buttons share this event type, and their codes overlap: 0 is
// both MouseButton::Left and GamepadButton::South. The device behind the id decides how Code is
// read.
InputEvent MakeButton(int deviceId, int code, bool down)
{
    InputEvent event = Make(InputEventType::Button, deviceId);
    event.Code = code;
    event.Down = down;
    return event;
}

} // namespace

InputEvent InputEvent::Added(int deviceId, DeviceDescription device)
{
    InputEvent event = Make(InputEventType::DeviceAdded, deviceId);
    event.Device = std::move(device);
    return event;
}

InputEvent InputEvent::Removed(int deviceId)
{
    return Make(InputEventType::DeviceRemoved, deviceId);
}

InputEvent InputEvent::KeyChanged(int deviceId, Key key, bool down)
{
    return MakeButton(deviceId, static_cast<int>(key), down);
}

InputEvent InputEvent::MouseButtonChanged(int deviceId, MouseButton button, bool down)
{
    return MakeButton(deviceId, static_cast<int>(button), down);
}

InputEvent InputEvent::GamepadButtonChanged(int deviceId, GamepadButton button, bool down)
{
    return MakeButton(deviceId, static_cast<int>(button), down);
}

InputEvent InputEvent::PointerMoved(int deviceId, Vector2 position, Vector2 delta)
{
    InputEvent event = Make(InputEventType::PointerMoved, deviceId);
    event.Position = position;
    event.Delta = delta;
    return event;
}

// Position keeps its default, so a scroll event does not tell where the pointer was.
InputEvent InputEvent::Scrolled(int deviceId, Vector2 delta)
{
    InputEvent event = Make(InputEventType::Scrolled, deviceId);
    event.Delta = delta;
    return event;
}

InputEvent InputEvent::TouchChanged(int deviceId, int touchId, TouchPhase phase, Vector2 position)
{
    InputEvent event = Make(InputEventType::Touch, deviceId);
    event.TouchId = touchId;
    event.Phase = phase;
    event.Position = position;
    return event;
}

// The value is stored as given, without clamping, so the caller must already have scaled it to the
// range of the axis.
InputEvent InputEvent::GamepadAxisChanged(int deviceId, GamepadAxis axis, float value)
{
    InputEvent event = Make(InputEventType::Axis, deviceId);
    event.Code = static_cast<int>(axis);
    event.Value = value;
    return event;
}

InputEvent InputEvent::TextTyped(int deviceId, std::string text)
{
    InputEvent event = Make(InputEventType::TextInput, deviceId);
    event.Text = std::move(text);
    return event;
}

InputEvent InputEvent::Quit()
{
    // Quitting belongs to no device, and 0 is simply the field's default id.
    return Make(InputEventType::QuitRequested, 0);
}

} // namespace engine::input
