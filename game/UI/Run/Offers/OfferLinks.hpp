#pragma once

// The gamepad links of a row of offer cards, worked out from which cards are sold.
// A link never lands on a sold card: it skips to the next unsold card that way, and
// with none left that way it goes to the close button.

#include <optional>
#include <vector>

namespace Vesk::UI {

struct OfferLink
{
    // No card that way: the close button.
    static constexpr int CLOSE = -1;

    int Slot = CLOSE;

    bool IsClose() const { return Slot == CLOSE; }
    bool operator==(const OfferLink&) const = default;
};

struct OfferLinks
{
    // Per slot, the buy button its left and right links go to.
    std::vector<OfferLink> Left;
    std::vector<OfferLink> Right;
    // The lowest unsold slot: where the controls above and below the row point; none when all are sold.
    std::optional<int> FirstUnsold;

    // Selected when the page opens: the lowest unsold card, else the close button.
    OfferLink FirstSelection() const { return FirstUnsold ? OfferLink{*FirstUnsold} : OfferLink{}; }
};

} // namespace Vesk::UI
