#pragma once

// The confirmation of an upgrade or a purge: the piece before and after and the price.
// Proceeding pays, puts the changed copy in the run's bag in place of the piece, saves the
// run once and reopens the grid it came from.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Run/Equipment/ModifyType.hpp"

#include <memory>

namespace engine {
class GameObject;
namespace ui {
class Selectable;
class Text;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::Core {
class Equipment;
class Item;
} // namespace Vesk::Core

namespace Vesk::UI {

class EnhancingEquipment;
class ItemShopButton;
class PurgeEquipment;

class ModifyEquipmentPanel final : public engine::Component
{
public:
    static constexpr const char* SAVE_TRIGGER = "ReplaceModifiedEquipment";
    static constexpr const char* UPGRADE_ACHIEVEMENT = "6";
    static constexpr const char* PURGE_ACHIEVEMENT = "5";

    // --- scene values
    engine::Ref<UI::EnhancingEquipment> EnhancingEquipment;
    engine::Ref<UI::PurgeEquipment> PurgeEquipment;
    engine::Ref<ItemShopButton> _currentEquipment;
    engine::Ref<ItemShopButton> _modifiedEquipment;
    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<engine::ui::Text> _cost;
    engine::Ref<engine::GameObject> _costIconGold;
    engine::Ref<engine::GameObject> _costIconBoon;
    // Selected when the window opens, so a gamepad or the keyboard can confirm at once.
    engine::Ref<engine::ui::Selectable> _proceedButton;

    // Shows the piece before and after the action with its price; anything but an
    // equipment is refused and leaves nothing pending.
    void SetupModifyPanel(ModifyType type, const std::shared_ptr<Core::Item>& item);
    // Pays and replaces the pending piece; too little gold or BP changes nothing.
    void Proceed();
    void ReplaceInventoryItem();
    bool IsOpen() const;
    void Close();

    ModifyType CurrentModifyType() const { return _currentModifyType; }
    int CurrentCost() const { return _currentCost; }
    bool HasPending() const { return _oldItem != nullptr; }

private:
    void ReopenGrid();

    ModifyType _currentModifyType = ModifyType::Upgrade;
    int _currentCost = 0;
    std::shared_ptr<Core::Item> _oldItem;
    std::shared_ptr<Core::Equipment> _modifiedItem;
};

} // namespace Vesk::UI
