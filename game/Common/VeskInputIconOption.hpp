#pragma once

#include <string>

namespace Vesk::Common {

// One input of a device family: its glyph and the control it reads.
struct VeskInputIconOption
{
    std::string inputId;
    // The glyph as rich text, usually an inline sprite.
    std::string iconString;
    // Data only.
    std::string inputActionName;
    // A control path ("<Keyboard>/space", "<Mouse>/scroll:up").
    std::string inputBindingPath;
};

} // namespace Vesk::Common
