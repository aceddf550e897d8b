#pragma once

// The kind of input device the player is using; gamepads are told apart by family
// so that screens can show the right button glyphs.

namespace Vesk::Common {

enum class VeskInputDeviceType
{
    // Mouse, keyboard or touchscreen.
    MouseAndKeyboard = 0,
    Gamepad_PS = 1,
    Gamepad_XBOX = 2,
    Gamepad_Switch = 3,
    Gamepad_Unknow = 4,
    // No device, or one that is none of the above.
    Unknow = 5
};

} // namespace Vesk::Common
