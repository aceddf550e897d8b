/*
 * Forwards each stage of a non-pointer drag to the matching DragItem action through one helper
 * that takes the action as a member pointer. No drag state is kept here.
 */
#include "game/UI/Battle/InventoryItemDrag.hpp"

#include "engine/core/GameObject.hpp"
#include "game/UI/Battle/DragItem.hpp"

namespace Vesk::UI {

namespace {

// The entry's drag action, when the object is an inventory entry.
void Drive(engine::GameObject& item, void (DragItem::*action)())
{
    // An object without a DragItem is ignored, so callers may pass whatever is selected.
    if (DragItem* entry = item.GetComponent<DragItem>()) {
        (entry->*action)();
    }
}

} // namespace

void InventoryItemDrag::BeginDrag(engine::GameObject& item)
{
    Drive(item, &DragItem::OnBeginDragAction);
}

void InventoryItemDrag::ContinueDrag(engine::GameObject& item)
{
    Drive(item, &DragItem::OnDragAction);
}

void InventoryItemDrag::EndDrag(engine::GameObject& item)
{
    Drive(item, &DragItem::OnEndDragAction);
}

void InventoryItemDrag::CancelDrag(engine::GameObject& item)
{
    Drive(item, &DragItem::CancelDragAction);
}

} // namespace Vesk::UI
