#pragma once

// A keyboard: one button control per key, named by KeyName, and the combined
// "shift", "ctrl" and "alt" controls that are held while either side is held.

#include "engine/input/InputDevice.hpp"

#include <array>

namespace engine::input {

class Keyboard final : public InputDevice
{
public:
    Keyboard(int id, DeviceDescription description);

    InputControl& KeyControl(Key key) const { return *_keys[static_cast<std::size_t>(key)]; }
    bool IsPressed(Key key) const { return KeyControl(key).IsPressed(); }
    bool WasPressedThisFrame(Key key) const { return KeyControl(key).WasPressedThisFrame(); }
    bool WasReleasedThisFrame(Key key) const { return KeyControl(key).WasReleasedThisFrame(); }
    // Either shift key.
    InputControl& Shift() const { return *_shift; }

protected:
    bool OnEvent(const InputEvent& event) override;

private:
    void UpdateCombined();

    std::array<InputControl*, static_cast<std::size_t>(Key::Count)> _keys{};
    InputControl* _shift;
    InputControl* _ctrl;
    InputControl* _alt;
};

} // namespace engine::input
