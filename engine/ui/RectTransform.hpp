#pragma once

// The rectangle of a UI object inside its parent's: anchors (fractions of the
// parent's rectangle), a pivot (a fraction of its own), a size added to the anchored
// span and a position of the pivot from the anchors. Positions are in canvas units,
// origin at the bottom-left; object scales shrink or grow a rectangle about its pivot.

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform : public Component
{
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100.0f, 100.0f};
    Vector2 AnchoredPosition;

    // The object's rectangle transform, added when it has none.
    static RectTransform& Of(GameObject& object);
    // Anchors both corners to the parent's corners, with no margin.
    void Stretch();

    // The rectangle in canvas units before object scales.
    Rect LayoutRect() const;
    // The rectangle this transform takes inside a parent's layout rectangle.
    Rect LayoutIn(const Rect& area) const;
    // The pivot's point in a layout rectangle of this transform.
    Vector2 PivotIn(const Rect& layout) const { return layout.Min() + layout.Size().Scaled(Pivot); }
    // Grows or shrinks the corners of a rectangle about a pivot.
    static void ScaleAbout(Vector2& low, Vector2& high, Vector2 pivot, Vector2 scale);
    // The rectangle in canvas units with every object scale applied.
    Rect CanvasRect() const;
    // The rectangle in screen pixels.
    Rect ScreenRect() const;
    // A screen point in this rectangle's canvas units, measured from its pivot (screen-space canvases
    // need no camera).
    Vector2 ScreenToLocal(Vector2 screen) const;
    // Moves the pivot to a point of the parent's rectangle, measured from the parent's pivot.
    void PlacePivotAt(Vector2 parentLocal);
    // The size as laid out.
    Vector2 Size() const;
    // Sets the size along the anchored span.
    void SetSize(Vector2 size);

private:
    const RectTransform* ParentRect() const;
};

} // namespace engine::ui
