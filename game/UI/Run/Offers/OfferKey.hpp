#pragma once

// What one panel's cached offers were rolled for: the node, the kind of screen and,
// for a shelf, its pool and curse filter. Any part differing means a fresh roll.

namespace Vesk::UI {

struct OfferKey
{
    int NodeId = -1;
    int Kind = 0;
    int Value = 0;
    int Filter = 0;

    bool operator==(const OfferKey&) const = default;
};

} // namespace Vesk::UI
