/*
 * Raises a canvas's sorting order and highlights its button while the element is hovered. Hover
 * arrives from pointer events and from polling the mouse in Update, and both end in
 * ActivateHoverVisual, which resets the other registered elements first. The static list of
 * enabled instances and the static hovered reference are shared by all elements, so disabling one
 * has to take it out of both. Selection by a navigation device takes a separate path that raises
 * the canvas without forcing the highlight.
 */
#include "game/UI/UIMouseOverSorting.hpp"

#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskUISelection.hpp"
#include "game/UI/ButtonAnimationController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace Vesk::UI {

using Common::VeskInputManager;

void UIMouseOverSorting::ClearAllMouseHoverVisuals()
{
    _mouseHoveredSorting.Reset(nullptr);
    for (const auto& instance : _instances) {
        if (instance.IsAlive()) {
            instance->ResetVisual();
        }
    }
}

// Without an input manager this answers false, so pointer events still work.
bool UIMouseOverSorting::IsGamepadInUse()
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    return manager != nullptr && manager->IsCurrentDeviceGamepad();
}

void UIMouseOverSorting::Awake()
{
    auto* canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) {
        SetEnabled(false);
        return;
    }
    _targetCanvas.Reset(canvas);
    // The order found on waking is the base for both raising and resetting; neither reads the
    // canvas's present order back.
    _originalSortingOrder = canvas->SortingOrder;
}

void UIMouseOverSorting::OnEnable()
{
    // Dead references are dropped and the element is added once, however often it is enabled.
    std::erase_if(_instances, [](const auto& instance) { return !instance.IsAlive(); });
    if (std::ranges::none_of(_instances, [&](const auto& instance) { return instance.Get() == this; })) {
        _instances.emplace_back(this);
    }
}

void UIMouseOverSorting::OnDisable()
{
    if (_mouseHoveredSorting.Get() == this) {
        _mouseHoveredSorting.Reset(nullptr);
    }
    std::erase_if(_instances, [&](const auto& instance) { return instance.Get() == this || !instance.IsAlive(); });
    ResetVisual();
}

void UIMouseOverSorting::Update()
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    if (manager == nullptr || manager->IsCurrentDeviceGamepad()) {
        return;
    }
    const engine::Vector2 position = manager->GetMousePos();
    // Work is done only after the mouse has moved by at least about 0.00001 units, the root of the
    // squared limit. The flag lets the first poll through, when there is no earlier position to
    // compare.
    if (_hasPolledMousePos && (position - _lastPolledMousePos).SqrLength() < 1e-10f) {
        return;
    }
    _lastPolledMousePos = position;
    _hasPolledMousePos = true;
    const auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (rect != nullptr && rect->ScreenRect().Contains(position)) {
        ActivateHoverVisual();
    }
}

void UIMouseOverSorting::ActivateHoverVisual()
{
    // Pointer entry and polling can both report the same hover; the second report ends here.
    if (_mouseHoveredSorting.Get() == this) {
        return;
    }
    for (const auto& instance : _instances) {
        if (instance.IsAlive() && instance.Get() != this) {
            instance->ResetVisual();
        }
    }
    // Set before the selection is cleared below, since OnDeselect leaves the hovered element
    // raised and highlighted.
    _mouseHoveredSorting.Reset(this);
    Raise();
    SetHighlighted(true);
    if (VeskInputManager* manager = VeskInputManager::Instance(); manager != nullptr && !IsGamepadInUse()) {
        manager->SetMousePointerModeFromUIHover();
    } else {
        Common::VeskUISelection::ClearSelectedObject();
    }
}

void UIMouseOverSorting::OnPointerEnter(engine::ui::PointerEventData&)
{
    if (IsGamepadInUse()) {
        return;
    }
    if (_mouseHoveredSorting.IsAlive() && _mouseHoveredSorting.Get() != this) {
        _mouseHoveredSorting->ResetVisual();
    }
    ActivateHoverVisual();
}

void UIMouseOverSorting::OnPointerExit(engine::ui::PointerEventData&)
{
    // The shared reference is cleared only if it is still this element, so a late exit does not
    // forget a newer hover.
    if (_mouseHoveredSorting.Get() == this) {
        _mouseHoveredSorting.Reset(nullptr);
    }
    ResetVisual();
}

void UIMouseOverSorting::OnSelect()
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    // Only a selection made while a navigation device is current counts; it takes the front place
    // from the hovered element.
    if (manager == nullptr || !manager->IsCurrentDeviceNavigation()) {
        return;
    }
    if (_mouseHoveredSorting.IsAlive() && _mouseHoveredSorting.Get() != this) {
        _mouseHoveredSorting->ResetVisual();
        _mouseHoveredSorting.Reset(nullptr);
    }
    Raise();
}

void UIMouseOverSorting::OnDeselect()
{
    if (_mouseHoveredSorting.Get() != this) {
        ResetVisual();
    }
}

// Adds the offset to the stored order, so repeated calls do not add up: a base of 3 with an offset
// of 1 gives 4 each time.
void UIMouseOverSorting::Raise()
{
    if (_targetCanvas.IsAlive()) {
        _targetCanvas->SortingOrder = _originalSortingOrder + sortingOrderOffset;
    }
}

void UIMouseOverSorting::ResetVisual()
{
    if (_targetCanvas.IsAlive()) {
        _targetCanvas->SortingOrder = _originalSortingOrder;
    }
    SetHighlighted(false);
}

void UIMouseOverSorting::SetHighlighted(bool on)
{
    if (auto* animation = GetGameObject().GetComponent<ButtonAnimationController>()) {
        animation->ForceHighlighted(on);
    }
}

} // namespace Vesk::UI
