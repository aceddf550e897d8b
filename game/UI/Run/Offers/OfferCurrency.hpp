#pragma once

// What an offer is paid with. None buys nothing (a recruit screen opened for no kind).

namespace Vesk::UI {

enum class OfferCurrency
{
    Gold,
    BP,
    MaxLP,
    Free,
    None,
};

} // namespace Vesk::UI
