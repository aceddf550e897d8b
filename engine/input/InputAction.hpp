#pragma once

// A named action fed by bindings on any enabled device. Button actions are
// pressed, held and released; value actions read a float or a 2D vector from
// the strongest binding; pass-through actions (such as the pointer position)
// follow whichever bound control changed last. The control that drives the
// action, and so its device, is the active control.

#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/input/InputBinding.hpp"
#include "engine/input/InputDevice.hpp"

#include <string>
#include <vector>

namespace engine::input {

enum class ActionType
{
    Button,
    Float,
    Vector2,
    PassThrough
};

class InputAction
{
public:
    InputAction(std::string name, ActionType type);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    ActionType Type() const { return _type; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    void AddBinding(InputBinding binding);

    bool IsEnabled() const { return _enabled; }
    // A disabled action reads as idle and performs nothing.
    void SetEnabled(bool enabled);

    // Held now (actuated past the press threshold).
    bool IsPressed() const { return _pressed; }
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }
    float ReadFloat() const { return _value.x; }
    Vector2 ReadVector() const { return _value; }
    // The control driving the action now, or null when it is idle or the device is gone.
    InputControl* ActiveControl() const;
    InputDevice* ActiveDevice() const { return _activeDevice.Get(); }

    // Raised when the action is performed: a button press, or a change of a value while actuated.
    Event<InputAction&, InputControl&> Performed;

    // Reads the bindings on the devices; gives true when the action was performed this frame.
    bool Update(const std::vector<InputDevice*>& devices);

private:
    struct Reading
    {
        Vector2 Value{};
        float Magnitude = 0.0f;
        InputControl* Control = nullptr;
        bool PressedThisFrame = false;
        bool Changed = false;
    };

    bool IsBetter(const Reading& reading, const Reading& best) const;
    Reading ReadBinding(const InputBinding& binding, const InputDevice& device) const;
    void SetIdle();

    std::string _name;
    ActionType _type;
    std::vector<InputBinding> _bindings;
    bool _enabled = true;
    bool _pressed = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    Vector2 _value{};
    Ref<InputDevice> _activeDevice;
    InputControl* _activeControl = nullptr;
};

} // namespace engine::input
