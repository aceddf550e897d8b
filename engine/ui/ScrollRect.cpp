/*
 * Turns wheel steps, drags and normalised positions into shifts of the content's anchored
 * position. Both ways of moving it compare the two layout rectangles, limit where the content's
 * lower corner may go and add the difference, then raise ValueChanged with the position read back.
 * Without content or a view rectangle they do nothing.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine::ui {

RectTransform* ScrollRect::ViewRect() const
{
    return Viewport.Get() ? Viewport.Get() : GetGameObject().GetComponent<RectTransform>();
}

Vector2 ScrollRect::NormalizedPosition() const
{
    const RectTransform* content = Content.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) {
        return {};
    }
    const Rect c = content->LayoutRect();
    const Rect v = view->LayoutRect();
    // Content that fits has no spare length and reads 0, which also avoids a division by zero.
    auto axis = [](float viewMin, float contentMin, float spare) {
        return spare > 0.0f ? std::clamp((viewMin - contentMin) / spare, 0.0f, 1.0f) : 0.0f;
    };
    return {axis(v.x, c.x, c.width - v.width), axis(v.y, c.y, c.height - v.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    RectTransform* content = Content.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->LayoutRect();
    const Rect v = view->LayoutRect();
    // Going up lowers the content: 300 units in a 100-unit view leave 200 spare, so y = 0.5 puts
    // its bottom 100 below the view's.
    const Vector2 wantedMin{v.x - std::max(0.0f, c.width - v.width) * std::clamp(position.x, 0.0f, 1.0f),
                            v.y - std::max(0.0f, c.height - v.height) * std::clamp(position.y, 0.0f, 1.0f)};
    content->AnchoredPosition += wantedMin - c.Min();
    ValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::MoveContent(Vector2 delta)
{
    RectTransform* content = Content.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->LayoutRect();
    const Rect v = view->LayoutRect();
    const Vector2 spare{std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
    // The lower corner stays between the view's own and the spare length below it, so no gap opens
    // at either end; content that fits is pinned to the view's corner.
    const float x = Horizontal ? std::clamp(c.x + delta.x, v.x - spare.x, v.x) : c.x;
    const float y = Vertical ? std::clamp(c.y + delta.y, v.y - spare.y, v.y) : c.y;
    content->AnchoredPosition += Vector2{x, y} - c.Min();
    ValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    // The wheel turned up shows what is above: the content moves down.
    MoveContent(Vector2{-data.ScrollDelta.x, -data.ScrollDelta.y} * ScrollSensitivity);
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    // Pixels become canvas units: at a scale factor of 2, a 10-pixel drag moves the content by 5.
    MoveContent(data.Delta / (canvas ? canvas->ScaleFactor() : 1.0f));
}

} // namespace engine::ui
