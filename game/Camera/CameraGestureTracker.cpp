/*
 * Turns each frame's mouse and touch readings into pan and pinch calls on the caller's hooks. The
 * mouse and a single touch share one pan state, which goes from idle to candidate to panning
 * through BeginPan, UpdatePan and EndPan. Two touches go to TrackPinch, which keeps its own flag
 * and last spread.
 */
#include "game/Camera/CameraGestureTracker.hpp"

#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"

#include <vector>

namespace Vesk::VFX {

using engine::Vector2;
using engine::input::TouchPhase;

namespace {

// A finger held still counts as down, since only the ended, canceled and empty phases are ruled
// out.
bool IsDown(TouchPhase phase)
{
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled && phase != TouchPhase::None;
}

} // namespace

void CameraGestureTracker::EndPan()
{
    _isPointerPanCandidate = false;
    _isPointerPanning = false;
}

void CameraGestureTracker::ClearPinch()
{
    _isTwoFingerGestureActive = false;
    _lastPinchDistance = 0.0f;
}

void CameraGestureTracker::Clear()
{
    EndPan();
    ClearPinch();
}

void CameraGestureTracker::BeginPan(Vector2 screen, const Hooks& hooks)
{
    // A refused press also drops any candidate left from before, so the moves that follow it
    // cannot pan.
    if (!hooks.CanStartPan(screen)) {
        EndPan();
        return;
    }
    _pointerPressPosition = screen;
    _lastPointerPosition = screen;
    _isPointerPanCandidate = true;
    _isPointerPanning = false;
}

void CameraGestureTracker::UpdatePan(Vector2 screen, float threshold, const Hooks& hooks)
{
    if (!_isPointerPanCandidate) {
        return;
    }
    if (!_isPointerPanning) {
        // With a threshold of 10, a press at x 100 arms at 112 without panning, and a next move to
        // 115 pans by 3.
        if ((screen - _pointerPressPosition).Length() >= threshold) {
            _lastPointerPosition = screen;
            _isPointerPanning = true;
        }
        return;
    }
    const Vector2 delta = screen - _lastPointerPosition;
    _lastPointerPosition = screen;
    if (delta.SqrLength() > 0.0f) {
        hooks.Pan(delta);
    }
}

void CameraGestureTracker::TrackMouse(const engine::input::Mouse& mouse, float threshold, const Hooks& hooks)
{
    const engine::input::InputControl& left = mouse.Button(engine::input::MouseButton::Left);
    if (left.WasPressedThisFrame()) {
        BeginPan(mouse.Position(), hooks);
    }
    // A release seen this frame ends the pan even if the button reads as pressed.
    if (left.IsPressed() && !left.WasReleasedThisFrame()) {
        UpdatePan(mouse.Position(), threshold, hooks);
    } else {
        EndPan();
    }
}

void CameraGestureTracker::TrackTouch(const engine::input::Touchscreen* touch, float threshold, const Hooks& hooks)
{
    if (touch == nullptr) {
        ClearPinch();
        return;
    }
    std::vector<const engine::input::TouchState*> pressed;
    for (const auto& state : touch->Touches()) {
        if (IsDown(state.Phase)) {
            pressed.push_back(&state);
        }
    }
    // With three or more fingers, the first two in the list's order make the pinch.
    if (pressed.size() >= 2) {
        TrackPinch(pressed[0]->Position, pressed[1]->Position, pressed[0]->Delta, pressed[1]->Delta, hooks);
        return;
    }
    // Forgetting the spread makes the next pinch start with a recording frame instead of a jump
    // from an old distance.
    ClearPinch();
    const engine::input::TouchState primary = touch->PrimaryTouch();
    if (primary.Phase == TouchPhase::Began) {
        BeginPan(primary.Position, hooks);
    }
    if (IsDown(primary.Phase)) {
        UpdatePan(primary.Position, threshold, hooks);
    } else {
        EndPan();
    }
}

void CameraGestureTracker::TrackPinch(Vector2 a, Vector2 b, Vector2 moveA, Vector2 moveB, const Hooks& hooks)
{
    const Vector2 centre = (a + b) * 0.5f;
    if (!hooks.CanPinchAt(centre)) {
        // Fingers that leave the permitted area and come back start afresh as well.
        ClearPinch();
        return;
    }
    const float spread = (a - b).Length();
    // A spread going from 200 to 230 reports 30.
    if (_isTwoFingerGestureActive) {
        hooks.Pinch(spread - _lastPinchDistance, centre, (moveA + moveB) * 0.5f);
    }
    _isTwoFingerGestureActive = true;
    _lastPinchDistance = spread;
}

} // namespace Vesk::VFX
