#pragma once

// A growth ability of the main character, taken as the character levels up. The
// members belong to the growth screens; here it is only the stored number.

#include <cstdint>

namespace Vesk::Gameplay {

enum class VurorAbility : std::int32_t
{
    None = 0
};

} // namespace Vesk::Gameplay
