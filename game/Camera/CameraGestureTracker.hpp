#pragma once

// The drag and pinch gestures both map cameras share. A press becomes a pan only once
// it has travelled the drag threshold, and the move that arms it is not applied, so a
// click never nudges the view. Two pressed touches pinch: the first frame only records
// their spread, later frames report its change and the fingers' mean move.

#include "engine/core/Vector2.hpp"

#include <functional>

namespace engine::input {
class Mouse;
class Touchscreen;
} // namespace engine::input

namespace Vesk::VFX {

class CameraGestureTracker
{
public:
    struct Hooks
    {
        // Whether a press at this screen point may become a pan.
        std::function<bool(engine::Vector2)> CanStartPan;
        // Pans by a screen change.
        std::function<void(engine::Vector2)> Pan;
        // Whether two fingers centred here may pinch.
        std::function<bool(engine::Vector2)> CanPinchAt;
        // A later pinch frame: the change of spread, the fingers' centre and their mean move.
        std::function<void(float spreadChange, engine::Vector2 centre, engine::Vector2 meanMove)> Pinch;
    };

    // The left button drives the pointer pan.
    void TrackMouse(const engine::input::Mouse& mouse, float threshold, const Hooks& hooks);
    // Two pressed touches pinch; otherwise the primary touch drives the pointer pan.
    void TrackTouch(const engine::input::Touchscreen* touch, float threshold, const Hooks& hooks);
    void EndPan();
    void ClearPinch();
    void Clear();
    bool IsPanning() const { return _isPointerPanning; }

private:
    void BeginPan(engine::Vector2 screen, const Hooks& hooks);
    void UpdatePan(engine::Vector2 screen, float threshold, const Hooks& hooks);
    void TrackPinch(engine::Vector2 a, engine::Vector2 b, engine::Vector2 moveA, engine::Vector2 moveB,
                    const Hooks& hooks);

    bool _isPointerPanCandidate = false;
    bool _isPointerPanning = false;
    engine::Vector2 _pointerPressPosition{};
    engine::Vector2 _lastPointerPosition{};
    bool _isTwoFingerGestureActive = false;
    float _lastPinchDistance = 0.0f;
};

} // namespace Vesk::VFX
