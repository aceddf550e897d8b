#pragma once

#include "game/Common/VeskInputIconSet.hpp"

#include <string>

namespace Vesk::Common {

// A shortcut command and the inputs of each device family that trigger it.
struct VeskInputIconCommand
{
    std::string commandId;
    VeskInputIconSet icons;
};

} // namespace Vesk::Common
