#pragma once

// One entry of the battle inventory: the item's icon, dragged onto a unit to use a
// consumable on it or to equip it. Pointer drags and the gamepad's inventory commands
// drive the same drag actions.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace Vesk::Core {
class Item;
}

namespace Vesk::Gameplay {
class TileUnit;
class ViraDuravoGameManager;
} // namespace Vesk::Gameplay

namespace Vesk::UI {

class InventoryUI;

class DragItem final : public engine::Component,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler,
                       public engine::ui::BeginDragHandler,
                       public engine::ui::DragHandler,
                       public engine::ui::EndDragHandler
{
public:
    static constexpr const char* NOT_YOUR_TURN = "It's not your turn!";
    static constexpr const char* NO_USE_NOTICE = "Notification_NoUse";

    // --- scene values
    engine::Ref<engine::GameObject> UpgradedFrame;
    engine::Ref<engine::ui::Image> itemImage;
    // Shown while the pointer is over the entry; empty keeps the item's icon.
    std::string hoverSprite;

    // Gives the entry its item and the window that rebuilds it.
    void Assign(std::shared_ptr<Core::Item> item, InventoryUI& inventory);
    const std::shared_ptr<Core::Item>& Item() const { return _item; }

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    void OnBeginDragAction();
    void OnDragAction();
    void OnEndDragAction();
    void CancelDragAction();
    void ResetItemPosition() { CancelDragAction(); }

    void HandleItemUse(Gameplay::TileUnit& unit);
    void EquipItem(Gameplay::TileUnit& unit);
    void RemoveItemFromList();
    void SetItemImage(const std::string& sprite);
    void TryApplyItemToUnit(Gameplay::TileUnit& targetUnit);
    void ClearHoveredUnit();
    bool ShouldIgnorePointerDragForGamepad() const;

    // The previewed unit and neighbours, for the views and tests.
    Gameplay::TileUnit* LastUnitApplied() const { return _lastUnitApplied.Get(); }
    std::vector<Gameplay::TileUnit*> LastAoEUnits() const;

protected:
    void Awake() override;
    void Start() override;

private:
    struct Target
    {
        engine::GameObject* Hit = nullptr;
        Gameplay::TileUnit* Unit = nullptr;
        bool OnUnit = false;
    };
    // What lies under the pointer: a unit, else the unit of a tile.
    static Target TargetUnderPointer();
    // Finds the entry's canvas group and the battle manager, and shows the item's icon.
    void Resolve();
    bool IsPlayersTurn() const;
    void RefuseDrop();
    void ShowItemIcon();

    std::shared_ptr<Core::Item> _item;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<Gameplay::ViraDuravoGameManager> _viraDuravoGameManager;
    engine::Ref<InventoryUI> _inventory;
    engine::Ref<Gameplay::TileUnit> _lastUnitApplied;
    std::vector<engine::Ref<Gameplay::TileUnit>> _lastAoEUnits;
};

} // namespace Vesk::UI
