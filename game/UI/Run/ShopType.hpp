#pragma once

// The kind of an item shelf: what its prices are paid in.

#include <cstdint>

namespace Vesk::UI {

enum class ShopType : std::int32_t
{
    // Gold.
    Regular = 0,
    // Free, one pick.
    Treasure = 1,
    // Max LP.
    BlackMarket = 2
};

} // namespace Vesk::UI
