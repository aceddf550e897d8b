#pragma once

// The battle camera, on the root object of the camera rig. It zooms by changing the
// virtual camera's framing distance and pans by moving the root over the board,
// inside x and y limits. It reads the mouse wheel and left-button drags, one- and
// two-finger touch gestures and both gamepad sticks; gestures that start over the
// UI or over a unit are ignored, and it freezes while the bot has the turn. The aim
// point under the rig is shifted by every move, so it keeps its place in the view.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/Camera/CameraGestureTracker.hpp"

namespace Vesk::Gameplay {
class ViraDuravoGameManager;
}
namespace Vesk::UI {
class ObjectFollowMousePosition;
}

namespace Vesk::VFX {

class BattleCameraFraming;
class BattleVirtualCamera;

class BattleCameraController : public engine::Component
{
public:
    // Tuning a scene may change before the rig wakes.
    struct Tuning
    {
        float MinZoomDistance = 7.0f;
        float MaxZoomDistance = 14.0f;
        // Distance per unit of wheel scroll.
        float MouseWheelZoomSpeed = 0.015f;
        bool InverseMouseWheelZoom = false;
        // Distance per pixel of finger spread.
        float PinchZoomSpeed = 0.02f;
        bool InversePinchZoom = false;
        bool DisableZoomWhileCommanding = true;
        // Pan factors: world units per pixel per unit of framing distance.
        float MousePanSpeed = 0.0125f;
        float TouchPanSpeed = 0.01f;
        bool DisablePanWhileCommanding = true;
        // Pixels a press must travel before it pans.
        float PanStartDragThreshold = 8.0f;
        // Distance per second at full left-stick deflection.
        float GamepadZoomSpeed = 6.0f;
        bool InverseGamepadZoom = false;
        float GamepadPanSpeed = 8.0f;
        float GamepadStickDeadzone = 0.2f;
        // Seconds of the focus move; 0 or less moves at once.
        float GamepadCommandFocusDuration = 0.25f;
        // Lower and upper x, then y, of the rig's root.
        engine::Vector2 XPositionLimits{-10.0f, 10.0f};
        engine::Vector2 ZPositionLimits{-10.0f, 10.0f};
    };

    // Raises a maximum below its minimum to the minimum, as an edited scene value would be.
    static Tuning Validated(Tuning tuning);

    void SetTuning(const Tuning& tuning) { _tuning = Validated(tuning); }
    const Tuning& GetTuning() const { return _tuning; }

    // Moves the root to look at the point (clamped to the limits); animated unless instant.
    void FocusOnWorldPosition(engine::Vector2 worldPosition, bool instant);
    // Back to the view the rig woke with; kills a running focus move and drops any gesture.
    void ResetCameraToInitialState();

    bool CanZoom() const;
    bool CanPan() const;
    bool CanGamepadZoom() const { return true; }
    bool IsCommanding() const;
    float CameraDistance() const;
    bool IsPanning() const { return _gestures.IsPanning(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void CacheInitialState();
    void WireManagerCalls();
    void ZoomBy(float change);
    void PanByScreenDelta(engine::Vector2 delta, float factor);
    // Moves the root to a point inside the limits and shifts the aim point by the way travelled.
    void MoveRootTo(engine::Vector2 position);
    void HandleMouse();
    void HandleTouch();
    void HandleGamepad();
    CameraGestureTracker::Hooks GestureHooks(float panFactor);
    static bool IsPointerOverUI(engine::Vector2 screen);
    static bool IsPointerOverUnit(engine::Vector2 screen);
    engine::Vector2 ClampToLimits(engine::Vector2 position) const;

    Tuning _tuning;
    engine::Ref<Gameplay::ViraDuravoGameManager> _viraDuravoGameManager;
    engine::Ref<BattleVirtualCamera> _virtualCamera;
    engine::Ref<UI::ObjectFollowMousePosition> _aimPointFollower;
    engine::Ref<BattleCameraFraming> _framingTransposer;
    CameraGestureTracker _gestures;
    engine::Vector2 _initialCameraRootPosition{};
    float _initialCameraDistance = 0.0f;
    engine::Vector2 _initialAimPointPosition{};
    bool _hasCachedInitialState = false;
    engine::TweenHandle _focusTween;
};

} // namespace Vesk::VFX
