/*
 * Computes a match value from the screen's aspect ratio and writes it to the canvas. Awake,
 * OnEnable and OnValidate force a write, while Update compares screen and target with the last
 * ones and usually stops there.
 */
#include "game/UI/CanvasScalerRatioMatchController.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace Vesk::UI {

float CanvasScalerRatioMatchController::TargetMatch(engine::Vector2 screen) const
{
    const float narrow = _heightMatchAspectRatio.x / _heightMatchAspectRatio.y;
    const float wide = _widthMatchAspectRatio.x / _widthMatchAspectRatio.y;
    // A screen without height is treated as having the wide aspect, which avoids a division by
    // zero.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : wide;
    if (aspect <= narrow) {
        return _heightMatchValue;
    }
    if (aspect >= wide) {
        return _widthMatchValue;
    }
    // With the default values, 16:10 is 1.6 between 1.333 and 1.778, so t is 0.6 and the match is
    // 0.4.
    const float t = wide == narrow ? 0.0f : std::clamp((aspect - narrow) / (wide - narrow), 0.0f, 1.0f);
    return _heightMatchValue + t * (_widthMatchValue - _heightMatchValue);
}

void CanvasScalerRatioMatchController::Apply(bool force)
{
    if (!_canvasScaler.IsAlive()) {
        return;
    }
    const engine::Vector2 screen = engine::ui::Canvas::ScreenSize();
    const float target = TargetMatch(screen);
    const bool sameScreen = std::abs(screen.x - _lastScreenSize.x) <= 0.01f &&
                            std::abs(screen.y - _lastScreenSize.y) <= 0.01f;
    // The target is compared as well as the screen, since edited ratios or match values can change
    // it at the same size.
    if (!force && sameScreen && std::abs(target - _lastAppliedMatch) <= 0.0001f) {
        return;
    }
    if (_canvasScaler->ScaleWithScreen) {
        _canvasScaler->MatchWidthOrHeight = target;
    }
    _lastScreenSize = screen;
    _lastAppliedMatch = target;
}

void CanvasScalerRatioMatchController::OnValidate()
{
    // Both parts of each ratio are corrected before Apply, because TargetMatch divides by the y
    // parts.
    for (float* part : {&_heightMatchAspectRatio.x, &_heightMatchAspectRatio.y, &_widthMatchAspectRatio.x,
                        &_widthMatchAspectRatio.y}) {
        if (*part <= 0.0f) {
            *part = 1.0f;
        }
    }
    Apply(true);
}

void CanvasScalerRatioMatchController::FindScalerAndApply()
{
    // Keeps a canvas that is already set and searches this object only when there is none.
    if (!_canvasScaler.IsAlive()) {
        _canvasScaler.Reset(GetGameObject().GetComponent<engine::ui::Canvas>());
    }
    Apply(true);
}

void CanvasScalerRatioMatchController::Awake()
{
    FindScalerAndApply();
}

void CanvasScalerRatioMatchController::OnEnable()
{
    FindScalerAndApply();
}

void CanvasScalerRatioMatchController::Update()
{
    Apply(false);
}

} // namespace Vesk::UI
