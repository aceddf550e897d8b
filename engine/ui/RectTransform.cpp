#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

RectTransform& RectTransform::Of(GameObject& object)
{
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? *rect : object.AddComponent<RectTransform>();
}

void RectTransform::Stretch()
{
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
}

const RectTransform* RectTransform::ParentRect() const
{
    const GameObject* parent = GetGameObject().GetParent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::LayoutRect() const
{
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
        const Vector2 size = canvas->CanvasSize();
        return {0, 0, size.x, size.y};
    }
    const RectTransform* parent = ParentRect();
    return LayoutIn(parent ? parent->LayoutRect() : Rect{});
}

Rect RectTransform::LayoutIn(const Rect& area) const
{
    const Vector2 low = area.Min() + area.Size().Scaled(AnchorMin);
    const Vector2 high = area.Min() + area.Size().Scaled(AnchorMax);
    const Vector2 size = high - low + SizeDelta;
    const Vector2 pivot = low + (high - low).Scaled(Pivot) + AnchoredPosition;
    const Vector2 corner = pivot - size.Scaled(Pivot);
    return {corner.x, corner.y, size.x, size.y};
}

Vector2 RectTransform::Size() const
{
    // Anchored to one point the span is empty, so the size is its own and the parents
    // need no layout; layout groups ask this of every child each frame.
    if (AnchorMin == AnchorMax && GetGameObject().GetComponent<Canvas>() == nullptr) {
        return SizeDelta;
    }
    return LayoutRect().Size();
}

Rect RectTransform::CanvasRect() const
{
    Rect rect = LayoutRect();
    Vector2 low = rect.Min();
    Vector2 high = rect.Max();
    for (const RectTransform* node = this; node != nullptr; node = node->ParentRect()) {
        const Vector2 scale = node->GetGameObject().LocalScale();
        if (scale == Vector2{1, 1}) {
            continue;
        }
        ScaleAbout(low, high, node->PivotIn(node->LayoutRect()), scale);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void RectTransform::ScaleAbout(Vector2& low, Vector2& high, Vector2 pivot, Vector2 scale)
{
    low = pivot + (low - pivot).Scaled(scale);
    high = pivot + (high - pivot).Scaled(scale);
}

Rect RectTransform::ScreenRect() const
{
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    const Rect rect = CanvasRect();
    return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const
{
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    const Rect scaled = CanvasRect();
    const Vector2 pivot = scaled.Min() + scaled.Size().Scaled(Pivot);
    const Vector2 offset = screen / factor - pivot;
    // Undo the object scales, so the point is in the rectangle's own units.
    const Vector2 size = Size();
    const Vector2 scale{scaled.width != 0.0f ? size.x / scaled.width : 1.0f,
                        scaled.height != 0.0f ? size.y / scaled.height : 1.0f};
    return offset.Scaled(scale);
}

void RectTransform::PlacePivotAt(Vector2 parentLocal)
{
    const RectTransform* parent = ParentRect();
    const Rect area = parent ? parent->LayoutRect() : Rect{};
    const Vector2 parentPivot = parent ? parent->PivotIn(area) : Vector2{};
    const Vector2 low = area.Min() + area.Size().Scaled(AnchorMin);
    const Vector2 high = area.Min() + area.Size().Scaled(AnchorMax);
    const Vector2 reference = low + (high - low).Scaled(Pivot);
    AnchoredPosition = parentPivot + parentLocal - reference;
}

void RectTransform::SetSize(Vector2 size)
{
    const RectTransform* parent = ParentRect();
    const Vector2 span = parent ? parent->LayoutRect().Size().Scaled(AnchorMax - AnchorMin) : Vector2{};
    SizeDelta = size - span;
}

} // namespace engine::ui
