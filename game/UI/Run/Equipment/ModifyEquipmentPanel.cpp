/*
 * Shows a piece beside its changed copy and, once confirmed, swaps the copy into the run's bag.
 * SetupModifyPanel stores the item, the copy, the action and the price; Proceed charges that
 * stored price, replaces the item, drops the pending pair, reopens the grid and hides the window.
 * Setup has to come first, since Proceed does nothing without a pending item.
 */
#include "game/UI/Run/Equipment/ModifyEquipmentPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/Equipment/EnhancingEquipment.hpp"
#include "game/UI/Run/Equipment/EquipmentModifyRules.hpp"
#include "game/UI/Run/Equipment/PurgeEquipment.hpp"

#include <algorithm>
#include <string>

namespace Vesk::UI {

bool ModifyEquipmentPanel::IsOpen() const
{
    return _window && _window->IsOpen();
}

void ModifyEquipmentPanel::Close()
{
    if (IsOpen()) {
        _window->Hide();
    }
}

void ModifyEquipmentPanel::SetupModifyPanel(ModifyType type, const std::shared_ptr<Core::Item>& item)
{
    const auto piece = std::dynamic_pointer_cast<Core::Equipment>(item);
    const auto* data = Core::GameData::Instance();
    if (piece == nullptr || data == nullptr) {
        // Drops any earlier pending piece, so that Proceed cannot pay for something other than
        // what was last asked for.
        _oldItem.reset();
        _modifiedItem.reset();
        engine::Log::Warning(std::string("[ModifyEquipmentPanel] Only equipment can be ") +
                             (type == ModifyType::Upgrade ? "upgraded" : "purged") + "; the window stays shut");
        return;
    }
    _currentModifyType = type;
    _oldItem = item;
    _modifiedItem = EquipmentModifyRules::Modified(type, *piece);
    // Fixed here, so the amount charged by Proceed is the amount shown.
    _currentCost = EquipmentModifyRules::Price(type, *piece, *data);
    if (_currentEquipment) {
        _currentEquipment->Setup(item, false);
    }
    if (_modifiedEquipment) {
        _modifiedEquipment->Setup(_modifiedItem, false);
    }
    CardWidgets::SetShown(_costIconGold, type == ModifyType::Upgrade);
    CardWidgets::SetShown(_costIconBoon, type == ModifyType::Purge);
    CardWidgets::SetLabel(_cost, std::to_string(_currentCost));
    if (_window) {
        _window->Show();
    }
    ItemPanel::SelectFirst(_proceedButton.Get());
}

void ModifyEquipmentPanel::Proceed()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr || _oldItem == nullptr) {
        return;
    }
    // When funds fall short the pending piece and the window stay as they are, so the player can
    // try again or close.
    if (!EquipmentModifyRules::TryPay(_currentModifyType, _currentCost, data->CurrentSession)) {
        data->PlayUISFX(false);
        return;
    }
    Core::GameData::RecordAchievement(_currentModifyType == ModifyType::Upgrade ? UPGRADE_ACHIEVEMENT
                                                                                : PURGE_ACHIEVEMENT);
    // Paid before the replacement, so its one save holds both.
    ReplaceInventoryItem();
    // Cleared only after the replacement, which reads both. From here another call to Proceed
    // returns early, so one confirmation is never charged twice.
    _oldItem.reset();
    _modifiedItem.reset();
    // Reopened after the swap, so the grid is rebuilt with the changed copy in it.
    ReopenGrid();
    data->PlayUISFX(true);
    Close();
}

void ModifyEquipmentPanel::ReplaceInventoryItem()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr || _modifiedItem == nullptr) {
        return;
    }
    auto& run = data->CurrentSession;
    // The very entry shown: two equal pieces in the bag are still two entries.
    const auto entry = std::find(run.Items.begin(), run.Items.end(), _oldItem);
    if (entry != run.Items.end()) {
        *entry = _modifiedItem;
        run.Save(SAVE_TRIGGER);
    } else {
        // The old item is no longer in the bag, so there is no entry to overwrite and the paid
        // copy is added instead.
        run.AddItemToInventory(_modifiedItem);
    }
}

void ModifyEquipmentPanel::ReopenGrid()
{
    if (_currentModifyType == ModifyType::Upgrade) {
        if (EnhancingEquipment) {
            EnhancingEquipment->OpenEquipmentEnhancingPanel();
        }
    } else if (PurgeEquipment) {
        PurgeEquipment->OpenPurgePanel();
    }
}

} // namespace Vesk::UI
