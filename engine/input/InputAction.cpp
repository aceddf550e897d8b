#include "engine/input/InputAction.hpp"

namespace engine::input {

InputAction::InputAction(std::string name, ActionType type) : _name(std::move(name)), _type(type)
{}

void InputAction::AddBinding(InputBinding binding)
{
    _bindings.push_back(std::move(binding));
}

void InputAction::SetEnabled(bool enabled)
{
    _enabled = enabled;
    if (!enabled) {
        SetIdle();
    }
}

void InputAction::SetIdle()
{
    _pressed = _pressedThisFrame = _releasedThisFrame = false;
    _value = {};
    _activeDevice.Reset();
    _activeControl = nullptr;
}

InputControl* InputAction::ActiveControl() const
{
    return _activeDevice.IsAlive() ? _activeControl : nullptr;
}

InputAction::Reading InputAction::ReadBinding(const InputBinding& binding, const InputDevice& device) const
{
    Reading reading;
    if (!binding.IsComposite) {
        const BindingPath& path = binding.Parts[0];
        InputControl* control = path.Matches(device) ? device.FindControl(path.Control) : nullptr;
        if (control != nullptr) {
            reading = {control->ReadVector(), control->Magnitude(), control, control->WasPressedThisFrame(),
                       control->ChangedThisFrame()};
        }
        return reading;
    }
    std::array<float, 4> amounts{};
    for (std::size_t i = 0; i < binding.Parts.size(); ++i) {
        const BindingPath& path = binding.Parts[i];
        InputControl* control = path.Matches(device) ? device.FindControl(path.Control) : nullptr;
        if (control == nullptr) {
            continue;
        }
        amounts[i] = control->Magnitude();
        reading.PressedThisFrame = reading.PressedThisFrame || control->WasPressedThisFrame();
        reading.Changed = reading.Changed || control->ChangedThisFrame();
        if (reading.Control == nullptr || amounts[i] > reading.Control->Magnitude()) {
            reading.Control = control;
        }
    }
    reading.Value = Vector2{amounts[3] - amounts[2], amounts[0] - amounts[1]};
    if (reading.Value.SqrLength() > 1.0f) {
        reading.Value = reading.Value.Normalized();
    }
    reading.Magnitude = reading.Value.Length();
    return reading;
}

bool InputAction::IsBetter(const Reading& reading, const Reading& best) const
{
    if (_type == ActionType::PassThrough) {
        return reading.Changed;
    }
    if (best.Control == nullptr || reading.Magnitude > best.Magnitude) {
        return true;
    }
    // Between idle controls, one tapped this frame names the device of the tap.
    return reading.Magnitude == best.Magnitude && reading.PressedThisFrame && !best.PressedThisFrame;
}

bool InputAction::Update(const std::vector<InputDevice*>& devices)
{
    if (!_enabled) {
        return false;
    }
    Reading best;
    bool anyPressedThisFrame = false;
    for (const InputBinding& binding : _bindings) {
        for (InputDevice* device : devices) {
            if (!device->IsEnabled()) {
                continue;
            }
            const Reading reading = ReadBinding(binding, *device);
            if (reading.Control == nullptr) {
                continue;
            }
            anyPressedThisFrame = anyPressedThisFrame || reading.PressedThisFrame;
            if (IsBetter(reading, best)) {
                best = reading;
            }
        }
    }

    const Vector2 previousValue = _value;
    const bool wasPressed = _pressed;
    if (_type == ActionType::PassThrough) {
        if (best.Control != nullptr) {
            _value = best.Value;
            _activeControl = best.Control;
            _activeDevice.Reset(&best.Control->Device());
        } else if (ActiveControl() == nullptr) {
            _value = {};
        }
    } else {
        _value = _type == ActionType::Vector2 ? best.Value
                 : _type == ActionType::Float ? Vector2{best.Value.x, 0.0f}
                                              : Vector2{best.Magnitude, 0.0f};
        const bool actuated = best.Control != nullptr && best.Magnitude > 0.0f;
        // An action keeps its last control through a tap so that its device is known in the release frame.
        if (best.Control != nullptr && (actuated || best.PressedThisFrame)) {
            _activeControl = best.Control;
            _activeDevice.Reset(&best.Control->Device());
        } else if (!anyPressedThisFrame) {
            _activeControl = nullptr;
            _activeDevice.Reset();
        }
    }
    _pressed = best.Control != nullptr && best.Magnitude >= InputControl::PRESS_THRESHOLD;
    _pressedThisFrame = !wasPressed && (_pressed || anyPressedThisFrame);
    _releasedThisFrame = (wasPressed || _pressedThisFrame) && !_pressed;

    InputControl* control = ActiveControl();
    if (control == nullptr) {
        return false;
    }
    const bool performed = _type == ActionType::Button ? _pressedThisFrame
                           : _type == ActionType::PassThrough
                               ? best.Control != nullptr
                               : (best.Changed || _value != previousValue) && _value.SqrLength() > 0.0f;
    if (performed) {
        Performed.Raise(*this, *control);
    }
    return performed;
}

} // namespace engine::input
