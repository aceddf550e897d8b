#pragma once

// One thing a device did, as a backend reports it. The SDL backend turns its
// event queue into these; the null backend replays the ones a test queued.
// Positions are screen pixels with y down; stick axes have y up.

#include "engine/core/Vector2.hpp"
#include "engine/input/DeviceDescription.hpp"
#include "engine/input/Key.hpp"

#include <string>

namespace engine::input {

enum class MouseButton
{
    Left,
    Right,
    Middle,
    Forward,
    Back
};

enum class GamepadButton
{
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftStickPress,
    RightStickPress,
    Select,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

enum class GamepadAxis
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger
};

enum class TouchPhase
{
    None,
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

enum class InputEventType
{
    DeviceAdded,
    DeviceRemoved,
    Button,
    Axis,
    PointerMoved,
    Scrolled,
    Touch,
    TextInput,
    QuitRequested
};

struct InputEvent
{
    InputEventType Type = InputEventType::Button;
    int DeviceId = 0;
    // DeviceAdded: the new device.
    DeviceDescription Device;
    // Button: a Key, MouseButton or GamepadButton as int; Axis: a GamepadAxis.
    int Code = 0;
    bool Down = false;
    // Axis: -1..1 for sticks, 0..1 for triggers.
    float Value = 0.0f;
    // PointerMoved and Touch: the new position; Scrolled: the wheel's movement in Delta.
    Vector2 Position{};
    Vector2 Delta{};
    int TouchId = 0;
    TouchPhase Phase = TouchPhase::None;
    // TextInput: the characters typed, in UTF-8.
    std::string Text;

    static InputEvent Added(int deviceId, DeviceDescription device);
    static InputEvent Removed(int deviceId);
    static InputEvent KeyChanged(int deviceId, Key key, bool down);
    static InputEvent MouseButtonChanged(int deviceId, MouseButton button, bool down);
    static InputEvent PointerMoved(int deviceId, Vector2 position, Vector2 delta);
    static InputEvent Scrolled(int deviceId, Vector2 delta);
    static InputEvent TouchChanged(int deviceId, int touchId, TouchPhase phase, Vector2 position);
    static InputEvent GamepadButtonChanged(int deviceId, GamepadButton button, bool down);
    static InputEvent GamepadAxisChanged(int deviceId, GamepadAxis axis, float value);
    static InputEvent TextTyped(int deviceId, std::string text);
    static InputEvent Quit();
};

} // namespace engine::input
