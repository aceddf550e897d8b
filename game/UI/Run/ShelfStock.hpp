#pragma once

// What an item shelf offers and at what price, without a window: the pool a caller
// asks for, the price of an item on each kind of shelf, and the draw of one item per
// card slot.

#include "game/UI/Run/ShopType.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Core {
class Item;
struct ContentLists;
} // namespace Vesk::Core

namespace Vesk::UI {

class ShelfStock
{
public:
    using ItemList = std::vector<std::shared_ptr<Core::Item>>;

    // Pool values: consumables, equipment (by the curse filter), both unfiltered.
    static constexpr int CONSUMABLES = 0;
    static constexpr int EQUIPMENT = 1;
    static constexpr int EVERYTHING = 2;
    // Curse filters of the equipment pool; any other number keeps every piece.
    static constexpr int UNCURSED_ONLY = 1;
    static constexpr int CURSED_ONLY = 2;

    // A treasure always draws from everything, whatever value it was asked for.
    static int PoolValue(int value, ShopType shopType);
    // The content-list entries of the pool in list order; empty for an unknown value.
    static ItemList Pool(const Core::ContentLists& lists, int value, int exclude);
    // The pool as a warning names it.
    static std::string PoolName(int value, int exclude);
    // Free on a treasure, cost / divider max LP (rounded down) on a black market, else cost gold.
    static int Price(const Core::Item& item, ShopType shopType, int lpDivider);
    // One item per slot with the gameplay stream, none twice. A pool short of the slots leaves the last
    // slots empty (null) with a warning naming it.
    static ItemList Draw(ItemList pool, int slots, std::string_view poolName);
};

} // namespace Vesk::UI
