#pragma once

// The sold state of a panel's card slots and its one cache of offers. A panel keeps a
// single cache: rolling for another key replaces it, so the first key rolls afresh.

#include "game/UI/Run/Offers/OfferKey.hpp"
#include "game/UI/Run/Offers/OfferLinks.hpp"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Vesk::UI {

class OfferSlots
{
public:
    // Every slot buyable again; the count of card slots.
    void Reset(int slotCount);
    // Appends one buyable slot (a roll adds them one card at a time).
    void AddAvailable() { _available.push_back(true); }
    int Count() const { return static_cast<int>(_available.size()); }
    // False for a slot outside the range as for a sold one.
    bool IsSlotAvailable(int slot) const;
    // A slot outside the range is ignored.
    void MarkSold(int slot);
    // True when no slot is left to buy.
    bool AllSold() const;

    // The cached offers may go back on the cards: a cache is held for this key, and the
    // card count, every per-slot list and the slot flags have one length.
    bool ShouldReuse(const OfferKey& key, int cardCount, std::initializer_list<std::size_t> listLengths) const;
    void Cache(const OfferKey& key);
    // Forgets the cache; the next roll draws new offers.
    void Invalidate();
    bool HasCache() const { return _hasCache; }
    const OfferKey& CachedKey() const { return _cachedKey; }

    // The links of the row from the sold state.
    OfferLinks Links() const;

private:
    std::vector<bool> _available;
    bool _hasCache = false;
    OfferKey _cachedKey;
};

} // namespace Vesk::UI
