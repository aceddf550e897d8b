#pragma once

#include "game/Common/VeskInputIconDevice.hpp"
#include "game/Common/VeskInputIconOption.hpp"

#include <vector>

namespace Vesk::Common {

// The inputs of one device family.
struct VeskInputIconDeviceLibrary
{
    VeskInputIconDevice device = VeskInputIconDevice::Keyboard;
    std::vector<VeskInputIconOption> inputs;
};

} // namespace Vesk::Common
