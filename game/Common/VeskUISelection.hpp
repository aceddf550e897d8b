#pragma once

// The selection helpers every screen uses: select only what can be selected, and
// only while a gamepad or keyboard navigation is in use.

namespace engine::ui {
class Selectable;
}

namespace Vesk::Common {

class VeskUISelection
{
public:
    // The input manager exists and a gamepad or keyboard navigation is in use.
    static bool CanUseNavigationSelection();
    // Selects it when it exists, is active and interactable; otherwise clears the selection.
    static bool TrySelect(engine::ui::Selectable* selectable);
    // TrySelect while navigation selection is in use; else false, leaving the selection alone.
    static bool TrySelectForCurrentNavigation(engine::ui::Selectable* selectable);
    static void ClearSelectedObject();
    // Clears every hover-sorting visual.
    static void ClearMouseHoverVisuals();
    // Hover first, then the selection.
    static void ClearSelectionAndMouseHover();
};

} // namespace Vesk::Common
