#pragma once

// A gamepad: both sticks (with a radial dead zone, y up), the d-pad as a
// vector with up/down/left/right children, the face buttons by position
// ("buttonSouth" is A on an Xbox pad, Cross on a PlayStation pad), shoulders,
// triggers (0..1, pressed from half way), stick presses, Select and Start.

#include "engine/input/InputDevice.hpp"

#include <array>

namespace engine::input {

class Gamepad final : public InputDevice
{
public:
    // Stick lengths below this read as 0; lengths above the maximum read as 1.
    static constexpr float STICK_DEAD_ZONE = 0.125f;
    static constexpr float STICK_DEAD_ZONE_MAX = 0.925f;
    // Analog movement above this counts as use of the gamepad.
    static constexpr float ANALOG_USE_THRESHOLD = 0.2f;

    Gamepad(int id, DeviceDescription description);

    GamepadFamily Family() const { return Description().Family; }
    InputControl& Button(GamepadButton button) const;
    Vector2 LeftStick() const { return _leftStick->ReadVector(); }
    Vector2 RightStick() const { return _rightStick->ReadVector(); }
    Vector2 Dpad() const { return _dpad->ReadVector(); }
    float LeftTrigger() const { return _leftTrigger->ReadFloat(); }
    float RightTrigger() const { return _rightTrigger->ReadFloat(); }
    // Also the d-pad's directions, which are buttons on the pad.
    InputControl* FirstButtonPressedThisFrame() const override;

protected:
    bool OnEvent(const InputEvent& event) override;
    void ResetState() override;

private:
    static Vector2 ApplyDeadZone(Vector2 raw);
    bool ApplyButton(GamepadButton button, bool down);
    bool ApplyAxis(GamepadAxis axis, float value);

    std::array<InputControl*, 10> _buttons{};
    std::array<bool, 4> _dpadDown{};
    std::array<float, 4> _rawSticks{};
    InputControl* _leftStick;
    InputControl* _rightStick;
    InputControl* _dpad;
    InputControl* _leftTrigger;
    InputControl* _rightTrigger;
};

} // namespace engine::input
