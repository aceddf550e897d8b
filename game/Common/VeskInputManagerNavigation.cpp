// The input manager's navigation stack: which group owns the UI selection, what
// is selected when groups open and close, and the cursor kept on the selection.

#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Common/VeskUISelection.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"

#include <algorithm>

namespace Vesk::Common {
namespace {

// Gives null both without an event system and without a selection, so callers treat the two alike.
engine::GameObject* CurrentSelection()
{
    const auto* events = engine::ui::EventSystem::Current();
    return events != nullptr ? events->CurrentSelected() : nullptr;
}

} // namespace

// Each group has one entry, and adding it again moves it to the top: with A, B, C on the stack,
// adding A gives B, C, A. Dead entries are swept out on the way.
void VeskInputManager::AddNavigation(VeskNavigationComp* group)
{
    if (group == nullptr) {
        return;
    }
    std::erase_if(navigationList, [&](const auto& entry) { return entry.Get() == group || !entry.IsAlive(); });
    navigationList.emplace_back(group);
    if (IsCurrentDeviceNavigation()) {
        group->RequestSelectFirstButton();
    }
}

// Only removing the top group under a navigation device changes the selection. With A below B,
// removing A leaves B's selection alone.
void VeskInputManager::RemoveNavigation(VeskNavigationComp* group, engine::GameObject* restoreCandidate)
{
    const auto found =
        std::ranges::find_if(navigationList, [&](const auto& entry) { return entry.Get() == group; });
    // A null group is refused even if the search found something, since a dead entry could match
    // it.
    if (group == nullptr || found == navigationList.end()) {
        return;
    }
    // Has to be worked out before the erase, which invalidates the iterator.
    const bool wasOnTop = found + 1 == navigationList.end();
    navigationList.erase(found);
    // Forgetting the last object makes the next sync see a change and warp the pointer again, even
    // if the selection itself stays the same.
    _lastNavigationSelectedObject.Reset(nullptr);
    if (!wasOnTop || !IsCurrentDeviceNavigation()) {
        return;
    }
    // What was selected before the group opened comes first; the first button of the group now on
    // top is the fallback.
    engine::ui::Selectable* restore = ResolveRestoreSelection(restoreCandidate);
    if (restore == nullptr && !navigationList.empty() && navigationList.back().IsAlive()) {
        restore = navigationList.back()->firstSelectButton.Get();
    }
    TrySelectAndWarpCursorForCurrentNavigation(restore);
}

bool VeskInputManager::IsLastestNavigation(const VeskNavigationComp* group) const
{
    return !navigationList.empty() && navigationList.back().Get() == group;
}

// Empties the stack but leaves the event system's selection as it is.
void VeskInputManager::ClearNavigation()
{
    navigationList.clear();
    _lastNavigationSelectedObject.Reset(nullptr);
}

// Selects without warping the pointer, unlike TrySelectAndWarpCursorForCurrentNavigation.
void VeskInputManager::SelectLatestNavigationButton()
{
    if (!navigationList.empty() && navigationList.back().IsAlive()) {
        VeskUISelection::TrySelect(navigationList.back()->firstSelectButton.Get());
    }
}

void VeskInputManager::SelectNavigationButtonOrClear(engine::ui::Selectable* selectable)
{
    VeskUISelection::TrySelect(selectable);
}

// Looks through the whole stack, so a blocking group still counts when one that does not block
// lies above it. Outside a gameplay scene the answer is false.
bool VeskInputManager::HasGameplayBlockingNavigation() const
{
    return isGameplayScene && std::ranges::any_of(navigationList, [](const auto& group) {
               return group.IsAlive() && group->BlocksGameplayInput();
           });
}

// Looks up through the parents, so a child object of a button leads to that button. An inactive or
// non-interactable candidate gives null, which sends RemoveNavigation to its fallback.
engine::ui::Selectable* VeskInputManager::ResolveRestoreSelection(engine::GameObject* candidate)
{
    if (candidate == nullptr || !candidate->ActiveInHierarchy()) {
        return nullptr;
    }
    auto* selectable = candidate->GetComponentInParent<engine::ui::Selectable>();
    return selectable != nullptr && selectable->IsInteractable() ? selectable : nullptr;
}

// The result tells whether the selection succeeded, not whether the pointer moved: keyboard
// navigation or suppressed cursor updates still give true.
bool VeskInputManager::TrySelectAndWarpCursorForCurrentNavigation(engine::ui::Selectable* selectable)
{
    if (!VeskUISelection::TrySelectForCurrentNavigation(selectable)) {
        return false;
    }
    if (IsCurrentDeviceGamepad() && !IsCursorUpdateSuppressed()) {
        WarpCursorToSelectable(selectable);
    }
    return true;
}

bool VeskInputManager::TrySelectFirstInPanelForCurrentNavigation(engine::GameObject* panelRoot)
{
    if (panelRoot == nullptr || !IsCurrentDeviceNavigation()) {
        return false;
    }
    if (auto* group = panelRoot->GetComponentInChildren<VeskNavigationComp>(true);
        group != nullptr && TrySelectAndWarpCursorForCurrentNavigation(group->firstSelectButton.Get())) {
        return true;
    }
    // Stops at the first selectable that accepts the selection, so the rest of the panel is not
    // tried.
    return std::ranges::any_of(panelRoot->GetComponentsInChildren<engine::ui::Selectable>(true),
                               [&](engine::ui::Selectable* selectable) {
                                   return TrySelectAndWarpCursorForCurrentNavigation(selectable);
                               });
}

void VeskInputManager::WarpCursorToSelectable(engine::ui::Selectable* selectable)
{
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (IsCursorUpdateSuppressed() || input == nullptr || input->CurrentMouse() == nullptr ||
        selectable == nullptr) {
        return;
    }
    // Scrolling comes before the centre is read, because it moves the button and the pointer would
    // otherwise land where the button used to be.
    ScrollCurrentNavigationToSelectable(selectable);
    isPointMoveByGamepadBuffer = true;
    input->WarpPointer(selectable->ScreenCenter());
}

// Asks the groups from the top down and stops at the first that says the selectable is in its
// list.
void VeskInputManager::ScrollCurrentNavigationToSelectable(engine::ui::Selectable* selectable)
{
    if (!IsCurrentDeviceGamepad()) {
        return;
    }
    for (auto group = navigationList.rbegin(); group != navigationList.rend(); ++group) {
        if (group->IsAlive() && (*group)->ScrollToSelectable(selectable)) {
            return;
        }
    }
}

// Compares the selection with the one last seen and warps only on a change, so repeated calls
// leave the pointer free in between. In gameplay a top group that does not block input is skipped,
// as the pointer then belongs to the battle cursor.
void VeskInputManager::SyncCursorToCurrentNavigationSelection()
{
    if (!IsCurrentDeviceGamepad() || navigationList.empty()) {
        return;
    }
    const VeskNavigationComp* top = navigationList.back().Get();
    if (top == nullptr || (isGameplayScene && !top->BlocksGameplayInput())) {
        return;
    }
    engine::GameObject* selected = CurrentSelection();
    if (selected != nullptr && !selected->ActiveInHierarchy()) {
        selected = nullptr;
    }
    // A missing or inactive selection is replaced by the top group's first button. The result is
    // recorded so the next call does not warp to it again.
    if (selected == nullptr) {
        TrySelectAndWarpCursorForCurrentNavigation(top->firstSelectButton.Get());
        _lastNavigationSelectedObject.Reset(CurrentSelection());
    } else if (selected != _lastNavigationSelectedObject.Get()) {
        if (auto* selectable = selected->GetComponentInParent<engine::ui::Selectable>()) {
            WarpCursorToSelectable(selectable);
        }
        // Recorded even when no selectable was found, which saves repeating the search on each
        // call.
        _lastNavigationSelectedObject.Reset(selected);
    }
}

// Warps even if the selection has not changed, and does so whatever is on the stack. Recording the
// object keeps the next sync from warping a second time.
void VeskInputManager::ForceSyncCursorToCurrentSelection()
{
    engine::GameObject* selected = CurrentSelection();
    if (!IsCurrentDeviceGamepad() || selected == nullptr || !selected->ActiveInHierarchy()) {
        return;
    }
    if (auto* selectable = selected->GetComponentInParent<engine::ui::Selectable>()) {
        WarpCursorToSelectable(selectable);
    }
    _lastNavigationSelectedObject.Reset(selected);
}

} // namespace Vesk::Common
