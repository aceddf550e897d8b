#pragma once

// The two changes a run's equipment can get between battles.

#include <cstdint>

namespace Vesk::UI {

enum class ModifyType : std::int32_t
{
    Upgrade = 0,
    Purge = 1,
};

} // namespace Vesk::UI
