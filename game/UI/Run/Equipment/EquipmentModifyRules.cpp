/*
 * Answers what an upgrade or a purge costs, which pieces it applies to, what the changed piece is
 * like and how it is paid for. It keeps no state: List joins Price and Applies for the grid, while
 * Modified, Price and TryPay serve the confirmation panel.
 */
#include "game/UI/Run/Equipment/EquipmentModifyRules.hpp"

#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Session.hpp"

namespace Vesk::UI {

int EquipmentModifyRules::Price(ModifyType type, const Core::Equipment& piece, const Core::GameData& data)
{
    if (type == ModifyType::Upgrade) {
        return piece.cost * data.UpgradeEquipmentCostMultiplier;
    }
    // Whole-number division rounds down: a cost of 50 over a divider of 20 is 2 BP, and a cost
    // below the divider is free.
    return data.PurgeCostBP != 0 ? piece.cost / data.PurgeCostBP : 0;
}

bool EquipmentModifyRules::Applies(ModifyType type, const Core::Equipment& piece)
{
    return type == ModifyType::Upgrade ? !piece.Upgraded : piece.Curse != Core::Curse::None;
}

std::shared_ptr<Core::Equipment> EquipmentModifyRules::Modified(ModifyType type, const Core::Equipment& piece)
{
    auto copy = piece.Clone();
    if (type == ModifyType::Upgrade) {
        copy->Upgraded = true;
    } else {
        // A purge lifts the curse only: an upgraded piece stays upgraded.
        copy->Curse = Core::Curse::None;
    }
    return copy;
}

EquipmentModifyRules::Listing EquipmentModifyRules::List(ModifyType type,
                                                         const std::vector<std::shared_ptr<Core::Item>>& items,
                                                         std::size_t capacity, const Core::GameData& data)
{
    Listing listing;
    for (const auto& item : items) {
        auto piece = std::dynamic_pointer_cast<Core::Equipment>(item);
        if (piece == nullptr) {
            continue;
        }
        // Tested only when another piece turns up, so 3 pieces in a grid of 3 are not truncated,
        // even with consumables after them.
        if (listing.Entries.size() >= capacity) {
            listing.Truncated = true;
            break;
        }
        // Worked out before the push, which moves the pointer away and leaves piece empty.
        const int price = Price(type, *piece, data);
        const bool action = Applies(type, *piece);
        listing.Entries.push_back({std::move(piece), price, action});
    }
    return listing;
}

std::string EquipmentModifyRules::NotEnoughCardsWarning(ModifyType type)
{
    return std::string(type == ModifyType::Upgrade ? "[EnhancingEquipment]" : "[PurgeEquipment]") +
           " Not enough item buttons to display all equipment.";
}

bool EquipmentModifyRules::TryPay(ModifyType type, int price, Gameplay::Session& run)
{
    engine::ObservableInt& funds = type == ModifyType::Upgrade ? run.Gold : run.CurrentBP;
    // An exact amount is enough: 100 pays a price of 100 and leaves 0.
    if (funds.Value() < price) {
        return false;
    }
    funds.SetValue(funds.Value() - price);
    return true;
}

} // namespace Vesk::UI
