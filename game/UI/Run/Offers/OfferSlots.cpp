/*
 * Keeps one sold flag per slot, decides whether earlier offers may be shown again, and derives the
 * row's navigation links from the flags. The cache holds only a key; the offers themselves stay in
 * the caller's lists, whose lengths ShouldReuse compares with the flags.
 */
#include "game/UI/Run/Offers/OfferSlots.hpp"

#include <algorithm>

namespace Vesk::UI {

void OfferSlots::Reset(int slotCount)
{
    _available.assign(static_cast<std::size_t>(std::max(slotCount, 0)), true);
}

bool OfferSlots::IsSlotAvailable(int slot) const
{
    return slot >= 0 && slot < Count() && _available[static_cast<std::size_t>(slot)];
}

void OfferSlots::MarkSold(int slot)
{
    if (slot >= 0 && slot < Count()) {
        _available[static_cast<std::size_t>(slot)] = false;
    }
}

bool OfferSlots::AllSold() const
{
    // With no slots at all this is true as well.
    return std::none_of(_available.begin(), _available.end(), [](bool available) { return available; });
}

bool OfferSlots::ShouldReuse(const OfferKey& key, int cardCount, std::initializer_list<std::size_t> listLengths) const
{
    if (!_hasCache || !(key == _cachedKey) || cardCount != Count()) {
        return false;
    }
    // Three flags with lists of 3, 3 and 3 pass; 3, 2 and 3 force a new roll.
    return std::all_of(listLengths.begin(), listLengths.end(),
                       [this](std::size_t length) { return length == _available.size(); });
}

void OfferSlots::Cache(const OfferKey& key)
{
    _cachedKey = key;
    _hasCache = true;
}

void OfferSlots::Invalidate()
{
    // The sold flags stay as they are until a roll or Reset replaces them.
    _hasCache = false;
    _cachedKey = OfferKey{};
}

OfferLinks OfferSlots::Links() const
{
    OfferLinks links;
    const int count = Count();
    // The nearest unsold slot from the slot in the step's direction, else the close button.
    const auto nearest = [this, count](int slot, int step) {
        for (int next = slot + step; next >= 0 && next < count; next += step) {
            if (IsSlotAvailable(next)) {
                return OfferLink{next};
            }
        }
        return OfferLink{};
    };
    // Sold slots get links too, so both lists can be indexed by slot. With slot 1 of 0..2 sold,
    // slot 0 links right to 2, slot 2 links left to 0, and the outer ends lead to the close
    // button.
    for (int slot = 0; slot < count; ++slot) {
        links.Left.push_back(nearest(slot, -1));
        links.Right.push_back(nearest(slot, 1));
        if (!links.FirstUnsold && IsSlotAvailable(slot)) {
            links.FirstUnsold = slot;
        }
    }
    return links;
}

} // namespace Vesk::UI
