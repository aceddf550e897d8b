#pragma once

namespace Vesk::Common {

// A device family with its own inputs and glyphs in the button-icon database.
enum class VeskInputIconDevice
{
    Mouse = 0,
    Keyboard = 1,
    Xbox = 2,
    PlayStation = 3,
    NintendoSwitch = 4,
    GenericGamepad = 5
};

} // namespace Vesk::Common
