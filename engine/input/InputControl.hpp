#pragma once

// One control of an input device: a button, an axis or a two-component value
// (stick, pointer position, scroll). A control remembers whether it went down or
// up during the current frame, so a press and release inside one frame is still
// seen. Vector controls carry derived child controls ("x", "y", "up", "down",
// "left", "right") that follow their parent's value.

#include "engine/core/Vector2.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

class InputDevice;

enum class ControlType
{
    Button,
    Axis,
    Vector
};

class InputControl
{
public:
    // The actuation at which a button, axis or stick counts as pressed.
    static constexpr float PRESS_THRESHOLD = 0.5f;

    InputControl(InputDevice& device, std::string path, ControlType type);

    InputDevice& Device() const { return *_device; }
    // The path on the device, such as "space", "leftStick" or "leftStick/up".
    const std::string& Path() const { return _path; }
    ControlType Type() const { return _type; }

    float ReadFloat() const { return _value.x; }
    Vector2 ReadVector() const { return _value; }
    // The strength of the input: the length of a vector, the absolute value of an axis.
    float Magnitude() const;
    // Held now.
    bool IsPressed() const { return Magnitude() >= PRESS_THRESHOLD; }
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }
    // The value changed during this frame.
    bool ChangedThisFrame() const { return _changedThisFrame; }

    // A derived child control by its name, or null.
    InputControl* Child(std::string_view name) const;
    const std::vector<std::unique_ptr<InputControl>>& Children() const { return _children; }

    // --- used by devices while they apply events
    void SetValue(Vector2 value);
    void SetValue(float value) { SetValue(Vector2{value, 0.0f}); }
    void SetPressed(bool down) { SetValue(down ? 1.0f : 0.0f); }
    // Forgets this frame's edges; called before a frame's events are applied.
    void BeginFrame();

private:
    void AddChild(std::string name, ControlType type);

    InputDevice* _device;
    std::string _path;
    ControlType _type;
    Vector2 _value{};
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    bool _changedThisFrame = false;
    std::vector<std::unique_ptr<InputControl>> _children;
};

} // namespace engine::input
