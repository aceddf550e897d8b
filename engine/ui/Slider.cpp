/*
 * Presses, drags and sideways navigation all end in Set, the one place that changes the value: it
 * clamps, rounds and raises ValueChanged only on a real change. LateUpdate then fits the fill to
 * the value, so the setters leave it alone.
 */
#include "engine/ui/Slider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::NormalizedValue() const
{
    return MaxValue > MinValue ? (_value - MinValue) / (MaxValue - MinValue) : 0.0f;
}

void Slider::Set(float value, bool notify)
{
    // std::clamp needs its bounds in order, even when the minimum is set above the maximum.
    float clamped = std::clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    if (WholeNumbers) {
        clamped = std::round(clamped);
    }
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    if (notify) {
        ValueChanged.Raise(_value);
    }
}

void Slider::SetFromPointer(Vector2 screen)
{
    const Rect rect = RectTransform::Of(GetGameObject()).ScreenRect();
    if (rect.width > 0.0f) {
        // A pointer at 150 on a rectangle that starts at 100 and is 200 wide is 0.25 along: 2.5 in
        // a range of 0 to 10, or 3 in whole numbers.
        SetValue(MinValue + (MaxValue - MinValue) * std::clamp((screen.x - rect.x) / rect.width, 0.0f, 1.0f));
    }
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        SetFromPointer(data.Position);
    }
}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsInteractable()) {
        SetFromPointer(data.Position);
    }
}

bool Slider::OnMove(Vector2 direction)
{
    if (!IsInteractable() || std::fabs(direction.x) <= std::fabs(direction.y)) {
        return false;
    }
    const float step = WholeNumbers ? 1.0f : (MaxValue - MinValue) * Step;
    SetValue(_value + (direction.x > 0 ? step : -step));
    // The move counts as taken even at an end of the range, where the value stays.
    return true;
}

void Slider::LateUpdate()
{
    Selectable::LateUpdate();
    if (RectTransform* fill = FillRect.Get()) {
        fill->AnchorMin = {0, 0};
        fill->AnchorMax = {NormalizedValue(), 1};
        // With no added size or offset the fill covers exactly the span of its anchors.
        fill->SizeDelta = {0, 0};
        fill->AnchoredPosition = {0, 0};
    }
}

} // namespace engine::ui
