/*
 * Turns a press on the sheet into closing its dropdown, if that still exists.
 */
#include "engine/ui/DropdownBlocker.hpp"

#include "engine/ui/Dropdown.hpp"

namespace engine::ui {

void DropdownBlocker::OnPointerDown(PointerEventData&)
{
    if (Dropdown* owner = Owner.Get()) {
        owner->Hide();
    }
}

} // namespace engine::ui
