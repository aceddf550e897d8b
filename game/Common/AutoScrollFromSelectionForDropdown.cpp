/*
 * Polls the UI selection each frame and, when it changes, moves the scroll position just far
 * enough to bring the whole entry into the viewport.
 */
#include "game/Common/AutoScrollFromSelectionForDropdown.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Vesk::Common {

void AutoScrollFromSelectionForDropdown::Update()
{
    const auto* events = engine::ui::EventSystem::Current();
    engine::GameObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
    if (selected == nullptr || selected == _lastSelected.Get() || !scrollRect.IsAlive() ||
        !viewportRectTransform.IsAlive() || !contentRectTransform.IsAlive()) {
        return;
    }
    const float contentHeight = contentRectTransform->Size().y;
    const float viewportHeight = viewportRectTransform->Size().y;
    const float range = contentHeight - viewportHeight;
    if (range <= 0.0f) {
        return; // the whole list shows: nothing to scroll, and no division by the range
    }
    _selectedRectTransform.Reset(&engine::ui::RectTransform::Of(*selected));
    const engine::ui::RectTransform& item = *_selectedRectTransform;
    // Heights here count up from the content's bottom: offset is the viewport's lower edge,
    // itemPos the entry. With content 500, viewport 200 and position 1, offset is 300.
    const float offset = range * scrollRect->NormalizedPosition().y;
    const float itemPos =
        contentHeight - (viewportRectTransform->AnchoredPosition.y - item.AnchoredPosition.y);
    const float itemHeight = item.Size().y;
    const float upper = offset - itemHeight / 2.0f + viewportHeight;
    const float lower = offset + itemHeight / 2.0f;
    if (itemPos > upper) {
        scrollRect->SetNormalizedPosition({0.0f, (offset + itemPos - upper) / range});
    } else if (itemPos < lower) {
        // Continuing that example, an entry 20 high at 250 lies below lower = 310, so the position
        // becomes (300 + 250 - 310) / 300 = 0.8.
        scrollRect->SetNormalizedPosition({0.0f, (offset + itemPos - lower) / range});
    }
    _lastSelected.Reset(selected);
}

} // namespace Vesk::Common
