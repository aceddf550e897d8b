/*
 * Passes a row's submit to its dropdown as a choice, and its cancel as a plain close that leaves
 * the value alone.
 */
#include "engine/ui/DropdownItem.hpp"

#include "engine/ui/Dropdown.hpp"

namespace engine::ui {

void DropdownItem::OnSubmit()
{
    if (Dropdown* owner = Owner.Get(); owner != nullptr && IsInteractable()) {
        owner->Choose(Index);
    }
}

void DropdownItem::OnCancel()
{
    if (Dropdown* owner = Owner.Get()) {
        owner->Hide();
    }
}

} // namespace engine::ui
