/*
 * Guards changes to the event system's selection, so that screens need not repeat the checks.
 * TrySelectForCurrentNavigation asks for the input device first and then hands over to TrySelect,
 * which either selects or clears.
 */
#include "game/Common/VeskUISelection.hpp"

#include "game/Common/VeskInputManager.hpp"
#include "game/UI/UIMouseOverSorting.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"

namespace Vesk::Common {

bool VeskUISelection::CanUseNavigationSelection()
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    return manager != nullptr && manager->IsCurrentDeviceNavigation();
}

bool VeskUISelection::TrySelect(engine::ui::Selectable* selectable)
{
    // The null test must come first, as the others dereference the pointer.
    if (selectable == nullptr || !selectable->GetGameObject().ActiveInHierarchy() ||
        !selectable->IsInteractable()) {
        ClearSelectedObject();
        return false;
    }
    selectable->Select();
    return true;
}

bool VeskUISelection::TrySelectForCurrentNavigation(engine::ui::Selectable* selectable)
{
    // The short circuit matters: TrySelect clears on failure, so it must not run for other
    // devices.
    return CanUseNavigationSelection() && TrySelect(selectable);
}

void VeskUISelection::ClearSelectedObject()
{
    // Without a current event system there is nothing to clear.
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current()) {
        events->SetSelected(nullptr);
    }
}

void VeskUISelection::ClearMouseHoverVisuals()
{
    UI::UIMouseOverSorting::ClearAllMouseHoverVisuals();
}

void VeskUISelection::ClearSelectionAndMouseHover()
{
    ClearMouseHoverVisuals();
    ClearSelectedObject();
}

} // namespace Vesk::Common
