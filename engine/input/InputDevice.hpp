#pragma once

// A connected input device and its controls. Devices are engine objects, so a
// Ref<InputDevice> kept by game code reads as null once the device is unplugged.
// A disabled device ignores its events and reads as idle.

#include "engine/core/Object.hpp"
#include "engine/input/DeviceDescription.hpp"
#include "engine/input/InputControl.hpp"
#include "engine/input/InputEvent.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

class InputDevice : public Object
{
public:
    InputDevice(int id, DeviceDescription description);

    // The backend's id of the device.
    int Id() const { return _id; }
    DeviceKind Kind() const { return _description.Kind; }
    const DeviceDescription& Description() const { return _description; }
    const std::string& DisplayName() const { return _description.DisplayName; }
    // A one-line description for logs: kind, name, product, manufacturer and interface.
    std::string DescriptionText() const;

    bool IsEnabled() const { return _enabled; }
    // Turns the device on or off; turning it off releases every control.
    void SetEnabled(bool enabled);

    // A control by its path on the device ("space", "leftStick/up"), or null.
    InputControl* FindControl(std::string_view path) const;
    // The top-level controls.
    const std::vector<std::unique_ptr<InputControl>>& Controls() const { return _controls; }
    // True when some button of the device went down this frame.
    bool AnyButtonPressedThisFrame() const;
    // The first button that went down this frame, or null.
    virtual InputControl* FirstButtonPressedThisFrame() const;

    // Applies one event of this device; true when the player actively used the device.
    bool Apply(const InputEvent& event);
    // Forgets the previous frame's edges and per-frame amounts; called before each frame's events.
    virtual void BeginFrame();

protected:
    InputControl& AddControl(std::string path, ControlType type);
    // Applies an event to the controls; true when it counts as use of the device.
    virtual bool OnEvent(const InputEvent& event) = 0;
    // Puts every control back to rest.
    virtual void ResetState();

private:
    int _id;
    DeviceDescription _description;
    bool _enabled = true;
    std::vector<std::unique_ptr<InputControl>> _controls;
};

} // namespace engine::input
