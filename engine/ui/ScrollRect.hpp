#pragma once

// A scroll view: moves its content inside its viewport by the mouse wheel and by
// dragging, kept within the content's extent. The normalised position is (0, 0) at
// the bottom-left of the content and (1, 1) at its top-right.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component,
                   public ScrollHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler
{
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    // Canvas units per wheel step.
    float ScrollSensitivity = 30.0f;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    Event<Vector2> ValueChanged;

    void OnScroll(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}

private:
    // Moves the content by canvas units, kept within bounds.
    void MoveContent(Vector2 delta);
    RectTransform* ViewRect() const;
};

} // namespace engine::ui
