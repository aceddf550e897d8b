/*
 * Builds the stock of an item shelf from the content lists, without keeping any state between
 * calls. A caller normalises its request with PoolValue, gets the matching items from Pool, passes
 * them to Draw for one item per card slot, and then asks Price for each drawn item. Pool and
 * PoolName read the same value and filter, so a warning about a short pool names the one that was
 * drawn from.
 */
#include "game/UI/Run/ShelfStock.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/ContentLists.hpp"

#include <algorithm>

namespace Vesk::UI {

int ShelfStock::PoolValue(int value, ShopType shopType)
{
    return shopType == ShopType::Treasure ? EVERYTHING : value;
}

ShelfStock::ItemList ShelfStock::Pool(const Core::ContentLists& lists, int value, int exclude)
{
    ItemList pool;
    if (value == CONSUMABLES || value == EVERYTHING) {
        pool.insert(pool.end(), lists.AvailableConsumable.begin(), lists.AvailableConsumable.end());
    }
    if (value == EQUIPMENT || value == EVERYTHING) {
        // Filters count only when equipment alone was asked for; under EVERYTHING the filter drops
        // to 0, so cursed and uncursed pieces both stay.
        const int filter = value == EQUIPMENT ? exclude : 0;
        for (const auto& piece : lists.AvailableEquipment) {
            const bool cursed = piece->Curse != Core::Curse::None;
            if ((filter == UNCURSED_ONLY && cursed) || (filter == CURSED_ONLY && !cursed)) {
                continue;
            }
            pool.push_back(piece);
        }
    }
    return pool;
}

std::string ShelfStock::PoolName(int value, int exclude)
{
    switch (value) {
    case CONSUMABLES: return "consumables";
    case EVERYTHING: return "consumables and equipment";
    case EQUIPMENT:
        return exclude == UNCURSED_ONLY ? "uncursed equipment" : exclude == CURSED_ONLY ? "cursed equipment" : "equipment";
    default: return std::string("pool ") + std::to_string(value);
    }
}

int ShelfStock::Price(const Core::Item& item, ShopType shopType, int lpDivider)
{
    switch (shopType) {
    case ShopType::Treasure: return 0;
    // The max keeps a divider of 0 or less from dividing by zero: cost 250 at divider 100 gives 2,
    // at divider 0 it gives 250.
    case ShopType::BlackMarket: return item.cost / std::max(lpDivider, 1);
    default: return item.cost;
    }
}

ShelfStock::ItemList ShelfStock::Draw(ItemList pool, int slots, std::string_view poolName)
{
    ItemList shelf;
    for (int slot = 0; slot < slots; ++slot) {
        if (pool.empty()) {
            std::string line = "The shelf's pool (";
            line += poolName;
            line += std::string(") fills ") + std::to_string(slot) + " of " + std::to_string(slots) +
                    " slots; the rest show as sold";
            engine::Log::Warning(line);
            // Pads with null items, so callers can index the result by any slot below slots.
            shelf.resize(static_cast<std::size_t>(slots));
            break;
        }
        const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        shelf.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return shelf;
}

} // namespace Vesk::UI
