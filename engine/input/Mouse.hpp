#pragma once

// A mouse: "position" and "delta" in screen pixels (y down), "scroll" (y up is
// away from the player) and five buttons. Delta and scroll add up over a frame
// and go back to zero at the next one.

#include "engine/input/InputDevice.hpp"

#include <array>

namespace engine::input {

class Mouse final : public InputDevice
{
public:
    Mouse(int id, DeviceDescription description);

    Vector2 Position() const { return _position->ReadVector(); }
    Vector2 Delta() const { return _delta->ReadVector(); }
    Vector2 Scroll() const { return _scroll->ReadVector(); }
    InputControl& Button(MouseButton button) const { return *_buttons[static_cast<std::size_t>(button)]; }

    void BeginFrame() override;

protected:
    bool OnEvent(const InputEvent& event) override;
    void ResetState() override;

private:
    InputControl* _position;
    InputControl* _delta;
    InputControl* _scroll;
    std::array<InputControl*, 5> _buttons{};
};

} // namespace engine::input
