#pragma once

// What the upgrade and purge screens agree on, without a window: which pieces an action
// applies to, its price and currency, the changed copy, and the grid's listing of the run's
// equipment. The two screens differ only in these answers.

#include "game/UI/Run/Equipment/ModifyType.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Vesk::Core {
class Equipment;
class GameData;
class Item;
} // namespace Vesk::Core

namespace Vesk::Gameplay {
class Session;
}

namespace Vesk::UI {

class EquipmentModifyRules
{
public:
    struct Entry
    {
        std::shared_ptr<Core::Equipment> Piece;
        int Price = 0;
        // The card carries the action's button.
        bool Action = false;
    };
    struct Listing
    {
        std::vector<Entry> Entries;
        // Pieces left out because the grid had no card for them.
        bool Truncated = false;
    };

    // Upgrade: cost x the multiplier, in gold. Purge: cost / the divider, in BP (0 for a divider of 0).
    static int Price(ModifyType type, const Core::Equipment& piece, const Core::GameData& data);
    // Upgrade while not upgraded; purge while cursed.
    static bool Applies(ModifyType type, const Core::Equipment& piece);
    // A copy with the action done; the piece itself is left alone.
    static std::shared_ptr<Core::Equipment> Modified(ModifyType type, const Core::Equipment& piece);
    // The run's equipment in bag order, consumables skipped, at most `capacity` of them.
    static Listing List(ModifyType type, const std::vector<std::shared_ptr<Core::Item>>& items, std::size_t capacity,
                        const Core::GameData& data);
    // The line logged when the grid has fewer cards than there are pieces.
    static std::string NotEnoughCardsWarning(ModifyType type);
    // Takes the price from the run's gold (upgrade) or BP (purge); false, and nothing taken, when short.
    static bool TryPay(ModifyType type, int price, Gameplay::Session& run);
};

} // namespace Vesk::UI
