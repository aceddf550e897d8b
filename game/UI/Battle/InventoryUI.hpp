#pragma once

// The battle inventory window: one DragItem entry per run item, built from the entry
// template under the list parent, in the order of the bound list.

#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Battle/BattleInventorySlots.hpp"

#include <memory>
#include <vector>

namespace engine::ui {
class UIWindow;
}

namespace Vesk::Core {
class Item;
}

namespace Vesk::UI {

class DragItem;

class InventoryUI final : public BattleInventorySlots
{
public:
    using ItemList = std::vector<std::shared_ptr<Core::Item>>;

    // --- scene values
    engine::Prefab entryTemplate;
    engine::Ref<engine::GameObject> itemListParent;
    engine::Ref<engine::ui::UIWindow> _window;

    // Binds the list, which the owner keeps (it is read, never copied, while the owner lives),
    // and rebuilds the entries; no list or an empty one closes the window.
    void SetUp(ItemList* items, const engine::Component& owner);
    void PopulateInventory();

    void SetInventoryPanelOpen(bool open);
    void ForceOpenInventoryPanel(bool open) { SetInventoryPanelOpen(open); }
    void CloseInventoryPanel() { SetInventoryPanelOpen(false); }
    void ToggleInventoryPanel(bool rememberAutoOpenPreference);
    bool IsOpen() const;
    bool IsDraggingItem() const;
    void SetAllowGameplayInputWhileOpen(bool allow);

    // The bound list, null when none is bound or its owner is gone.
    const ItemList* ActualItem() const;
    std::vector<DragItem*> DragItemItems() const;
    bool HasItems() const;

    // --- what the gamepad cursor reads
    int ItemCount() const override;
    engine::GameObject* Slot(int index) const override;
    void Open() override { SetInventoryPanelOpen(true); }
    void Close() override { SetInventoryPanelOpen(false); }

private:
    ItemList* _actualItems = nullptr;
    engine::Ref<const engine::Component> _itemsOwner;
    std::vector<engine::Ref<DragItem>> _dragItemItems;
};

} // namespace Vesk::UI
