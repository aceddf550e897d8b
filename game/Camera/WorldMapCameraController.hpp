#pragma once

// The world-map "camera": it moves and scales the map canvas inside its parent
// viewport instead of moving a camera. Mouse drag and wheel, touch drag and pinch,
// gamepad sticks and a drift that follows the mouse. The scale stays between a
// minimum (raised by the screen's aspect and by viewport coverage) and a maximum,
// the position inside limits that blend with the zoom, and the canvas always covers
// the viewport.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "game/Camera/CameraGestureTracker.hpp"

#include <cstdint>

namespace engine::ui {
class RectTransform;
}

class WorldMapCameraController : public engine::Component
{
public:
    static constexpr const char* CanvasTargetName = "Canvas_WorldmapBG";
    static constexpr const char* InverseWorldMapMouseWheelZoomKey = "InverseWorldMapMouseWheelZoom";
    static constexpr const char* CameraSensitiveKey = "CamSensitive";
    static constexpr double MouseFollowSettingRefreshInterval = 0.25;

    // Scene tuning; limits are (min, max) pairs, aspect ratios (width, height).
    struct Tuning
    {
        float MinCanvasScale = 0.5f;
        float MaxCanvasScale = 2.0f;
        float MouseWheelZoomSpeed = 0.0015f;
        bool InverseMouseWheelZoom = false;
        float PinchZoomSpeed = 0.002f;
        bool UseAspectRatioMinScale = true;
        engine::Vector2 MinAspectRatio{4.0f, 3.0f};
        float MinScaleAtMinAspectRatio = 1.0f;
        engine::Vector2 MaxAspectRatio{21.0f, 9.0f};
        float MinScaleAtMaxAspectRatio = 1.1f;
        bool EnforceViewportCoverageMinScale = true;
        float MousePanSpeed = 0.5f;
        float TouchPanSpeed = 0.5f;
        float PanStartDragThreshold = 8.0f;
        bool InvertPanDirection = false;
        float ZoomPanSpeedMultiplier = 1.0f;
        float GamepadZoomSpeed = 1.0f;
        bool InverseGamepadZoom = false;
        float GamepadPanSpeed = 2.0f;
        bool InverseGamepadPan = true;
        float GamepadStickDeadzone = 0.2f;
        bool EnableMouseFollow = true;
        engine::Vector2 MouseFollowOffset{30.0f, 20.0f};
        float MouseFollowIntensity = 1.0f;
        bool InvertMouseFollowDirection = false;
        engine::Vector2 XPositionLimits{-1000.0f, 1000.0f};
        engine::Vector2 YPositionLimits{-1000.0f, 1000.0f};
        engine::Vector2 ZoomedInXPositionLimits{-1000.0f, 1000.0f};
        engine::Vector2 ZoomedInYPositionLimits{-1000.0f, 1000.0f};
    };

    // Raises maxima below their minima and turns non-positive aspect components into 1,
    // as editing the scene values would.
    static Tuning Validated(Tuning tuning);
    // Approximately equal: closer than a millionth of the larger magnitude (or a few float steps).
    static bool Approximately(float a, float b);

    void SetTuning(const Tuning& tuning) { _tuning = Validated(tuning); }
    const Tuning& GetTuning() const { return _tuning; }
    // Set before the component wakes to skip the search by name.
    void SetCanvasTarget(engine::ui::RectTransform* target);

    // Back to the initial position at the lowest scale; the scene's reset button calls it.
    void ResetWorldMapCamera();

    float EffectiveMinScale() const;
    // 0 at the effective minimum scale, 1 at the maximum.
    float ZoomT() const;
    // A canvas position inside the zoom-blended limits, then moved so the canvas covers the viewport.
    engine::Vector2 ClampPosition(engine::Vector2 position) const;
    engine::Vector2 MouseFollowOffset();
    engine::Vector2 ManualPosition() const { return _manualPosition; }
    bool IsPanning() const { return _gestures.IsPanning(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ui::RectTransform* Target() const;
    engine::ui::RectTransform* Viewport() const;
    float Scale() const;
    void SetScale(float scale);
    engine::Vector2 ViewportSize() const;
    engine::Vector2 ClampToCoverage(engine::Vector2 position) const;
    void ApplyTransform(engine::Vector2 followOffset, bool force);
    void ZoomAtScreenPoint(engine::Vector2 screen, float delta);
    void PanByScreenDelta(engine::Vector2 delta, float speed);
    void HandleViewportChange();
    void HandleMouse();
    void HandleGamepad();
    void HandleTouch();
    Vesk::VFX::CameraGestureTracker::Hooks GestureHooks(float panSpeed);
    void RefreshFollowIntensity(bool now);
    bool IsZoomPermittedAt(engine::Vector2 screen);
    // Casts into the UI at most once per frame and point; the wheel zooms over map nodes, not over other UI.
    void CastUI(engine::Vector2 screen);

    Tuning _tuning;
    engine::Ref<engine::ui::RectTransform> _canvasTarget;
    engine::Vector2 _manualPosition{};
    engine::Vector2 _initialPosition{};
    engine::Vector2 _initialScale{1.0f, 1.0f};
    engine::Vector2 _lastViewportSize{};
    float _lastEffectiveMinScale = 0.0f;
    Vesk::VFX::CameraGestureTracker _gestures;
    float _configuredFollowIntensity = 1.0f;
    double _nextFollowRefreshTime = 0.0;
    std::int64_t _castFrame = -1;
    engine::Vector2 _castPosition{};
    bool _castHitAny = false;
    bool _castHitNode = false;
};
