#pragma once

// A slider: a value between a minimum and a maximum, set by pressing or dragging
// along its rectangle or by left and right navigation; its fill rectangle's right
// anchor follows the value.

#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public DragHandler, public MoveHandler
{
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    // Share of the range one navigation step moves.
    float Step = 0.1f;
    Ref<RectTransform> FillRect;
    Event<float> ValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool OnMove(Vector2 direction) override;

protected:
    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screen);

    float _value = 0.0f;
};

} // namespace engine::ui
