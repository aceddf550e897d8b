/*
 * Builds the inventory's entries from a list owned elsewhere and opens or closes its window. SetUp
 * binds the list and calls PopulateInventory, which replaces the entries; a later change to the
 * list shows only after another rebuild. Opening, closing and toggling all end in
 * SetInventoryPanelOpen, which keeps the window and the input manager's selection mode in step.
 * The gamepad cursor reads the entries by index through ItemCount and Slot.
 */
#include "game/UI/Battle/InventoryUI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/Item.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/DragItem.hpp"

namespace Vesk::UI {

void InventoryUI::SetUp(ItemList* items, const engine::Component& owner)
{
    _actualItems = items;
    // The owner is tracked beside the raw list pointer because its lifetime decides whether that
    // pointer may still be read.
    _itemsOwner.Reset(&owner);
    PopulateInventory();
    if (!HasItems()) {
        CloseInventoryPanel();
    }
}

// Every read of the list goes through here, so a list whose owner is gone is treated as no list
// and never dereferenced.
const InventoryUI::ItemList* InventoryUI::ActualItem() const
{
    return _itemsOwner.IsAlive() ? _actualItems : nullptr;
}

bool InventoryUI::HasItems() const
{
    const ItemList* items = ActualItem();
    return items != nullptr && !items->empty();
}

void InventoryUI::PopulateInventory()
{
    engine::GameObject* parent = itemListParent.Get();
    if (parent == nullptr) {
        engine::Log::Warning("InventoryUI: no list parent; the inventory shows no items");
        return;
    }
    auto& engine = engine::Engine::Current();
    for (engine::GameObject* child : parent->Children()) {
        engine.Destroy(*child);
    }
    // Cleared before the list is checked, so an unbound or expired list leaves no entries.
    _dragItemItems.clear();
    const ItemList* items = ActualItem();
    if (items == nullptr) {
        return;
    }
    for (const auto& item : *items) {
        engine::GameObject* object =
            entryTemplate.IsValid() ? engine.Instantiate(entryTemplate, parent) : nullptr;
        DragItem* entry = object != nullptr ? object->GetComponent<DragItem>() : nullptr;
        if (entry == nullptr) {
            engine::Log::Warning(
                "InventoryUI: the entry template makes no DragItem; the inventory shows no items");
            return;
        }
        // Only equipment can be upgraded; for other items the cast gives null and the frame is
        // hidden.
        const auto* equipment = dynamic_cast<const Core::Equipment*>(item.get());
        if (engine::GameObject* frame = entry->UpgradedFrame.Get()) {
            frame->SetActive(equipment != nullptr && equipment->Upgraded);
        }
        entry->Assign(item, *this);
        // Appended in list order, which is the order Slot indexes.
        _dragItemItems.emplace_back(entry);
    }
}

void InventoryUI::SetInventoryPanelOpen(bool open)
{
    // A drag blocks opening but not closing, so the window can still be shut while an item is
    // being dragged.
    if (!GetGameObject().ActiveInHierarchy() || (open && IsDraggingItem())) {
        return;
    }
    engine::ui::UIWindow* window = _window.Get();
    Common::VeskInputManager* input = Common::VeskInputManager::Instance();
    // With no items only closing an open window does anything.
    if (!HasItems() && (open || !IsOpen())) {
        return;
    }
    // Show and Hide run only on a real change, while the selection mode below is set even if the
    // window already has the wanted state.
    if (window != nullptr && window->IsOpen() != open) {
        open ? window->Show() : window->Hide();
    }
    if (input != nullptr) {
        input->SetInventorySelectionMode(open);
    }
}

void InventoryUI::ToggleInventoryPanel(bool /*rememberAutoOpenPreference*/)
{
    SetInventoryPanelOpen(!IsOpen());
}

bool InventoryUI::IsOpen() const
{
    const engine::ui::UIWindow* window = _window.Get();
    return window != nullptr && window->IsOpen();
}

bool InventoryUI::IsDraggingItem() const
{
    const auto* manager = engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>();
    return manager != nullptr && manager->IsDraggingItem;
}

// Applies the setting to the navigation components inside the window and to the nearest one above
// it, since either may hold back gameplay input.
void InventoryUI::SetAllowGameplayInputWhileOpen(bool allow)
{
    const engine::ui::UIWindow* window = _window.Get();
    if (window == nullptr) {
        return;
    }
    const engine::GameObject& root = window->GetGameObject();
    for (auto* navigation : root.GetComponentsInChildren<Common::VeskNavigationComp>(true)) {
        navigation->SetAllowGameplayInputWhileActive(allow);
    }
    // The upward search starts at the parent because the window's own object belongs to the search
    // above.
    const engine::GameObject* parent = root.GetParent();
    if (auto* above =
            parent != nullptr ? parent->GetComponentInParent<Common::VeskNavigationComp>() : nullptr) {
        above->SetAllowGameplayInputWhileActive(allow);
    }
}

// Skips entries whose object has been destroyed, so the result can be shorter than the stored
// list.
std::vector<DragItem*> InventoryUI::DragItemItems() const
{
    std::vector<DragItem*> entries;
    for (const auto& entry : _dragItemItems) {
        if (DragItem* live = entry.Get()) {
            entries.push_back(live);
        }
    }
    return entries;
}

int InventoryUI::ItemCount() const
{
    return static_cast<int>(DragItemItems().size());
}

// The index counts live entries only. With three entries and the second destroyed, ItemCount is 2
// and Slot(1) gives the third; an index outside the range gives null.
engine::GameObject* InventoryUI::Slot(int index) const
{
    const auto entries = DragItemItems();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(index)]->GetGameObject();
}

} // namespace Vesk::UI
