/*
 * Pans and zooms a canvas inside its parent viewport by changing the canvas's anchored position
 * and local scale. Mouse, gamepad and touch input all end in ZoomAtScreenPoint and
 * PanByScreenDelta, which update _manualPosition, the position without the mouse follow.
 * ApplyTransform adds the follow offset and writes the sum to the canvas. A new scale is set
 * before the position is clamped, because the position limits depend on the scale. Awake runs
 * first to find the canvas and record where it starts.
 */
#include "game/Camera/WorldMapCameraController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// A pinch whose spread changes by no more than this does not zoom, so two fingers moving side by
// side only pan.
constexpr float MIN_GESTURE_CHANGE = 0.01f;
constexpr float MIN_WHEEL = 0.01f;
constexpr float VIEWPORT_CHANGE = 0.01f;
// Slack for float rounding when deciding whether the map is fully zoomed out.
constexpr float AT_MINIMUM = 0.001f;
constexpr float REPEAT_CAST_DISTANCE = 1e-5f;
// Gamepad pan is scaled as if the stick dragged this many pixels a second.
constexpr float GAMEPAD_PAN_PIXELS = 100.0f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Needs a y above zero; Validated replaces ratio parts that are zero or negative with 1.
float AspectOf(Vector2 ratio) { return ratio.x / ratio.y; }

// Moves an extent [low, high] to cover [min, min + size], or centres it when it is no larger.
float CoverShift(float low, float high, float min, float size)
{
    // Over a view from 0 to 1000, an extent from 50 to 2050 gives -50 and one from -1200 to 800
    // gives 200. A larger extent cannot leave a gap at both ends, so one shift is enough.
    if (high - low <= size) {
        return (min + size * 0.5f) - (low + high) * 0.5f;
    }
    if (low > min) {
        return min - low;
    }
    if (high < min + size) {
        return (min + size) - high;
    }
    return 0.0f;
}

bool IsCurrentDeviceGamepad()
{
    const Vesk::Common::VeskInputManager* manager = Vesk::Common::VeskInputManager::Instance();
    return manager != nullptr && manager->IsCurrentDeviceGamepad();
}

} // namespace

// Puts the pairs in order for the clamps and makes the ratios fit to divide by. The upper value is
// raised to the lower one, so limits of (50, 20) become (50, 50).
WorldMapCameraController::Tuning WorldMapCameraController::Validated(Tuning tuning)
{
    tuning.MaxCanvasScale = std::max(tuning.MaxCanvasScale, tuning.MinCanvasScale);
    for (Vector2* limits : {&tuning.XPositionLimits, &tuning.YPositionLimits, &tuning.ZoomedInXPositionLimits,
                            &tuning.ZoomedInYPositionLimits}) {
        limits->y = std::max(limits->y, limits->x);
    }
    for (Vector2* ratio : {&tuning.MinAspectRatio, &tuning.MaxAspectRatio}) {
        ratio->x = ratio->x <= 0.0f ? 1.0f : ratio->x;
        ratio->y = ratio->y <= 0.0f ? 1.0f : ratio->y;
    }
    return tuning;
}

// The tolerance grows with the values, so around 1000 it is 0.001. The tiny floor keeps it above
// zero, without which two zeros would not count as equal.
bool WorldMapCameraController::Approximately(float a, float b)
{
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::abs(b - a) < tolerance;
}

void WorldMapCameraController::SetCanvasTarget(RectTransform* target) { _canvasTarget.Reset(target); }

RectTransform* WorldMapCameraController::Target() const { return _canvasTarget.Get(); }

// Null when there is no canvas, the canvas has no parent, or the parent has no RectTransform.
RectTransform* WorldMapCameraController::Viewport() const
{
    const RectTransform* target = Target();
    engine::GameObject* parent = target != nullptr ? target->GetGameObject().GetParent() : nullptr;
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

// Reading x is enough because SetScale writes the same value to both axes.
float WorldMapCameraController::Scale() const
{
    const RectTransform* target = Target();
    return target != nullptr ? target->GetGameObject().LocalScale().x : 1.0f;
}

void WorldMapCameraController::SetScale(float scale)
{
    if (RectTransform* target = Target()) {
        target->GetGameObject().SetLocalScale({scale, scale});
    }
}

Vector2 WorldMapCameraController::ViewportSize() const
{
    const RectTransform* viewport = Viewport();
    return viewport != nullptr ? viewport->LayoutRect().Size() : Vector2{};
}

// Starts from the configured minimum and lets the aspect ratio rule and the coverage rule raise
// it, never lower it. It depends on the screen and viewport sizes, so it is worked out anew at
// each call.
float WorldMapCameraController::EffectiveMinScale() const
{
    float minimum = _tuning.MinCanvasScale;
    if (_tuning.UseAspectRatioMinScale) {
        const Vector2 screen = engine::ui::Canvas::ScreenSize();
        const float lo = AspectOf(_tuning.MinAspectRatio);
        const float hi = AspectOf(_tuning.MaxAspectRatio);
        const float aspect = screen.y > 0.0f ? screen.x / screen.y : lo;
        float scale = _tuning.MinScaleAtMinAspectRatio;
        // Equal ratios would divide by zero below, so they keep the value for the minimum ratio.
        if (!Approximately(lo, hi)) {
            // With ratios 1 and 2 and scales 0.5 and 0.7, an aspect of 1.5 gives t = 0.5 and a
            // scale of 0.6. Aspects outside the range take the nearer end.
            const float t = std::clamp((aspect - lo) / (hi - lo), 0.0f, 1.0f);
            scale = Lerp(_tuning.MinScaleAtMinAspectRatio, _tuning.MinScaleAtMaxAspectRatio, t);
        }
        minimum = std::max(minimum, scale);
    }
    if (_tuning.EnforceViewportCoverageMinScale) {
        float coverage = _tuning.MinCanvasScale;
        const RectTransform* target = Target();
        const Vector2 canvas = target != nullptr ? target->LayoutRect().Size() : Vector2{};
        if (Viewport() != nullptr && canvas.x > 0.0f && canvas.y > 0.0f) {
            const Vector2 viewport = ViewportSize();
            // The tighter axis decides: a 1000 by 500 canvas in an 800 by 600 viewport needs
            // max(0.8, 1.2) = 1.2 to leave no gap.
            coverage = std::max({viewport.x / canvas.x, viewport.y / canvas.y, _tuning.MinCanvasScale});
        }
        minimum = std::max(minimum, coverage);
    }
    return minimum;
}

// How far the map is zoomed in, from 0 at the effective minimum to 1 at the maximum; it blends the
// position limits and the pan speed. With no room between the two scales it is 0, which also
// avoids a division by zero.
float WorldMapCameraController::ZoomT() const
{
    const float minimum = EffectiveMinScale();
    if (Target() == nullptr || Approximately(minimum, _tuning.MaxCanvasScale)) {
        return 0.0f;
    }
    return std::clamp((Scale() - minimum) / (_tuning.MaxCanvasScale - minimum), 0.0f, 1.0f);
}

Vector2 WorldMapCameraController::ClampToCoverage(Vector2 position) const
{
    const RectTransform* target = Target();
    const RectTransform* viewport = Viewport();
    if (target == nullptr || viewport == nullptr) {
        return position;
    }
    // The canvas's rectangle in the viewport's layout space as it would be at this position.
    const engine::Rect area = viewport->LayoutRect();
    const engine::Rect now = target->LayoutIn(area);
    // Moving the anchored position moves the rectangle by the same amount, so a position can be
    // tested without writing it to the canvas.
    const Vector2 shift = position - target->AnchoredPosition;
    const engine::Rect laid{now.x + shift.x, now.y + shift.y, now.width, now.height};
    Vector2 low = laid.Min();
    Vector2 high = laid.Max();
    // The gaps depend on the scaled edges: a rectangle from 0 to 1000 with its pivot in the middle
    // spans -500 to 1500 at scale 2.
    RectTransform::ScaleAbout(low, high, target->PivotIn(laid), target->GetGameObject().LocalScale());
    position.x += CoverShift(low.x, high.x, area.x, area.width);
    position.y += CoverShift(low.y, high.y, area.y, area.height);
    return position;
}

// Applies the position limits for the current zoom, then the coverage rule. Coverage comes last
// and wins, so the result may lie outside the limits when that is what it takes to fill the
// viewport.
Vector2 WorldMapCameraController::ClampPosition(Vector2 position) const
{
    const float t = ZoomT();
    // Limits of -100 to 100 zoomed out and -300 to 300 zoomed in become -200 to 200 at t = 0.5.
    const Vector2 x{Lerp(_tuning.XPositionLimits.x, _tuning.ZoomedInXPositionLimits.x, t),
                    Lerp(_tuning.XPositionLimits.y, _tuning.ZoomedInXPositionLimits.y, t)};
    const Vector2 y{Lerp(_tuning.YPositionLimits.x, _tuning.ZoomedInYPositionLimits.x, t),
                    Lerp(_tuning.YPositionLimits.y, _tuning.ZoomedInYPositionLimits.y, t)};
    position.x = std::clamp(position.x, x.x, std::max(x.x, x.y));
    position.y = std::clamp(position.y, y.x, std::max(y.x, y.y));
    return ClampToCoverage(position);
}

// The follow offset goes into the written position but not into _manualPosition, so it cannot
// build up from frame to frame. The sum is held to coverage alone, which lets the follow pass the
// position limits without opening a gap.
void WorldMapCameraController::ApplyTransform(Vector2 followOffset, bool force)
{
    RectTransform* target = Target();
    if (target == nullptr) {
        return;
    }
    const Vector2 wanted = ClampToCoverage(_manualPosition + followOffset);
    const Vector2 current = target->AnchoredPosition;
    if (!force && Approximately(wanted.x, current.x) && Approximately(wanted.y, current.y)) {
        return;
    }
    target->AnchoredPosition = wanted;
}

void WorldMapCameraController::Awake()
{
    if (!_canvasTarget) {
        for (engine::ui::Canvas* canvas : engine::Engine::Current().FindObjectsOfType<engine::ui::Canvas>(true)) {
            if (canvas->GetGameObject().GetName() == CanvasTargetName) {
                _canvasTarget.Reset(&RectTransform::Of(canvas->GetGameObject()));
                break;
            }
        }
    }
    if (RectTransform* target = Target()) {
        // The scale is settled first because ClampPosition reads it.
        SetScale(std::clamp(Scale(), EffectiveMinScale(), _tuning.MaxCanvasScale));
        target->AnchoredPosition = ClampPosition(target->AnchoredPosition);
        // Taken after the clamp, so a reset starts from a position that was valid here.
        _initialPosition = target->AnchoredPosition;
        _initialScale = target->GetGameObject().LocalScale();
        _manualPosition = target->AnchoredPosition;
    }
    _lastViewportSize = ViewportSize();
    _lastEffectiveMinScale = EffectiveMinScale();
    if (const auto* save = Vesk::Common::VeskSaveManager::Instance()) {
        _tuning.InverseMouseWheelZoom =
            save->GetBool(InverseWorldMapMouseWheelZoomKey, _tuning.InverseMouseWheelZoom);
    }
    RefreshFollowIntensity(true);
}

void WorldMapCameraController::Update()
{
    if (Target() == nullptr) {
        return;
    }
    HandleViewportChange();
    // On mobile only touch is read, and the keyboard, gamepad and mouse handlers are skipped.
    if (engine::Engine::Current().IsMobile()) {
        HandleTouch();
        // Zooming and panning add the mouse follow themselves; this writes the position again
        // without it.
        ApplyTransform({}, false);
        return;
    }
    const auto* input = engine::input::InputSystem::Find();
    const engine::input::Keyboard* keyboard = input != nullptr ? input->CurrentKeyboard() : nullptr;
    if (keyboard != nullptr && keyboard->WasPressedThisFrame(engine::input::Key::F)) {
        ResetWorldMapCamera();
    }
    HandleGamepad();
    HandleMouse();
    const Vesk::Common::VeskInputManager* manager = Vesk::Common::VeskInputManager::Instance();
    // While gameplay UI is active the per-frame follow pauses, though the handlers above still
    // run.
    if (manager == nullptr || !manager->GetIsUIActiveInGameplay()) {
        ApplyTransform(MouseFollowOffset(), false);
    }
}

void WorldMapCameraController::HandleViewportChange()
{
    const Vector2 size = ViewportSize();
    // A viewport without a size is not recorded, so the first real size after it is still compared
    // with the last real one.
    if (size.x <= 0.0f || size.y <= 0.0f ||
        (std::abs(size.x - _lastViewportSize.x) <= VIEWPORT_CHANGE &&
         std::abs(size.y - _lastViewportSize.y) <= VIEWPORT_CHANGE)) {
        return;
    }
    const float minimum = EffectiveMinScale();
    // A map shown fully zoomed out stays fully zoomed out.
    const bool wasAtMinimum = Scale() <= _lastEffectiveMinScale + AT_MINIMUM;
    // The old minimum decides: a map at scale 0.5 with old minimum 0.5 goes to 0.4 if the minimum
    // drops to 0.4, where a plain clamp would leave it at 0.5.
    SetScale(wasAtMinimum ? minimum : std::clamp(Scale(), minimum, _tuning.MaxCanvasScale));
    _manualPosition = ClampPosition(_manualPosition);
    _lastViewportSize = size;
    _lastEffectiveMinScale = minimum;
}

void WorldMapCameraController::ZoomAtScreenPoint(Vector2 screen, float delta)
{
    RectTransform* target = Target();
    if (target == nullptr) {
        return;
    }
    const float before = Scale();
    const float after = std::clamp(before + delta, EffectiveMinScale(), _tuning.MaxCanvasScale);
    // At either end of the range the scale cannot change, so the position is left alone too.
    if (Approximately(after, before)) {
        return;
    }
    // Must be read before SetScale, since the conversion depends on the scale. A local point p
    // lies p times the scale from the pivot, so with p = 100 a zoom from 1 to 1.5 moves the map by
    // -50.
    const Vector2 pointer = target->ScreenToLocal(screen);
    SetScale(after);
    // Keeps the point under the pointer where it is.
    _manualPosition = ClampPosition(_manualPosition + pointer * (before - after));
    ApplyTransform(MouseFollowOffset(), true);
}

void WorldMapCameraController::PanByScreenDelta(Vector2 delta, float speed)
{
    // Runs from 1 zoomed out to the full multiplier zoomed in: a multiplier of 3 gives 2 at ZoomT
    // 0.5. The division by scale below then shortens the move as the map grows.
    const float multiplier = 1.0f + (_tuning.ZoomPanSpeedMultiplier - 1.0f) * ZoomT();
    const float sign = _tuning.InvertPanDirection ? 1.0f : -1.0f;
    _manualPosition =
        ClampPosition(_manualPosition + delta * (sign * speed * multiplier / std::max(Scale(), 0.01f)));
    ApplyTransform(MouseFollowOffset(), true);
}

// Stores what lies under a point in _castHitAny and _castHitNode. The wheel and a press may ask
// about the same point in one frame, and the second call reuses the first answer.
void WorldMapCameraController::CastUI(Vector2 screen)
{
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == _castFrame && (screen - _castPosition).Length() < REPEAT_CAST_DISTANCE) {
        return;
    }
    _castFrame = frame;
    _castPosition = screen;
    // Cleared before the early return, so without an event system the point counts as free of UI.
    _castHitAny = false;
    _castHitNode = false;
    if (engine::ui::EventSystem::Current() == nullptr) {
        return;
    }
    const std::vector<engine::ui::Graphic*> hits = engine::ui::EventSystem::RaycastAll(screen);
    _castHitAny = !hits.empty();
    // The graphic that was hit may be a child of the node, so its parents are searched as well.
    _castHitNode = std::ranges::any_of(hits, [](const engine::ui::Graphic* hit) {
        return hit->GetGameObject().GetComponentInParent<Vesk::Gameplay::NodeBase>() != nullptr;
    });
}

// Zoom works over the bare map and over nodes. One node among the hits is enough, even if other UI
// lies at the same point.
bool WorldMapCameraController::IsZoomPermittedAt(Vector2 screen)
{
    CastUI(screen);
    return !_castHitAny || _castHitNode;
}

// Built anew for each tracking call because the pan speed differs by device. The tracker uses the
// hooks only during that call, so capturing this does not outlive the controller.
Vesk::VFX::CameraGestureTracker::Hooks WorldMapCameraController::GestureHooks(float panSpeed)
{
    return {
        .CanStartPan =
            [this](Vector2 screen) {
                // A press on any UI, node buttons included, never pans.
                CastUI(screen);
                return !_castHitAny;
            },
        .Pan = [this, panSpeed](Vector2 delta) { PanByScreenDelta(delta, panSpeed); },
        .CanPinchAt = [this](Vector2 centre) { return IsZoomPermittedAt(centre); },
        .Pinch =
            [this](float spreadChange, Vector2 centre, Vector2 meanMove) {
                if (std::abs(spreadChange) > MIN_GESTURE_CHANGE) {
                    ZoomAtScreenPoint(centre, spreadChange * _tuning.PinchZoomSpeed);
                }
                // Runs after the zoom, so the pan is divided by the new scale. One pinch frame can
                // do both.
                if (meanMove.SqrLength() > 0.0f) {
                    PanByScreenDelta(meanMove, _tuning.TouchPanSpeed);
                }
            },
    };
}

void WorldMapCameraController::HandleMouse()
{
    const auto* input = engine::input::InputSystem::Find();
    const engine::input::Mouse* mouse = input != nullptr ? input->CurrentMouse() : nullptr;
    if (mouse == nullptr) {
        return;
    }
    const Vector2 pointer = mouse->Position();
    const float wheel = mouse->Scroll().y;
    if (std::abs(wheel) > MIN_WHEEL && IsZoomPermittedAt(pointer)) {
        // The saved setting is read on every turn, so the options menu takes effect at once.
        const auto* save = Vesk::Common::VeskSaveManager::Instance();
        const bool inverse = save != nullptr
                                 ? save->GetBool(InverseWorldMapMouseWheelZoomKey, _tuning.InverseMouseWheelZoom)
                                 : _tuning.InverseMouseWheelZoom;
        // Without the inverse setting a positive wheel value zooms out.
        ZoomAtScreenPoint(pointer, (inverse ? wheel : -wheel) * _tuning.MouseWheelZoomSpeed);
    }
    _gestures.TrackMouse(*mouse, _tuning.PanStartDragThreshold, GestureHooks(_tuning.MousePanSpeed));
}

void WorldMapCameraController::HandleGamepad()
{
    const auto* input = engine::input::InputSystem::Find();
    const engine::input::Gamepad* pad = input != nullptr ? input->CurrentGamepad() : nullptr;
    if (pad == nullptr) {
        return;
    }
    // Unscaled time keeps the stick's pace the same when game time is slowed or stopped.
    const float frame = engine::Time::UnscaledDeltaTime();
    const float zoom = pad->LeftStick().y;
    if (std::abs(zoom) > _tuning.GamepadStickDeadzone) {
        const float direction = _tuning.InverseGamepadZoom ? -zoom : zoom;
        // A stick has no pointer, so the zoom holds the middle of the screen in place.
        ZoomAtScreenPoint(engine::ui::Canvas::ScreenSize() * 0.5f, frame * _tuning.GamepadZoomSpeed * direction);
    }
    const Vector2 pan = pad->RightStick();
    if (pan.Length() > _tuning.GamepadStickDeadzone) {
        const Vector2 stick = _tuning.InverseGamepadPan ? pan * -1.0f : pan;
        // A full stick at speed 5 over 0.02 seconds counts as a drag of 5 * 100 * 0.02 = 10
        // pixels, which the mouse pan speed then scales.
        PanByScreenDelta(stick * (_tuning.GamepadPanSpeed * GAMEPAD_PAN_PIXELS * frame), _tuning.MousePanSpeed);
    }
    if (pad->Button(engine::input::GamepadButton::RightStickPress).WasPressedThisFrame()) {
        ResetWorldMapCamera();
    }
}

void WorldMapCameraController::HandleTouch()
{
    const auto* input = engine::input::InputSystem::Find();
    // A missing touchscreen is passed on as null, so that the tracker drops a pinch in progress.
    _gestures.TrackTouch(input != nullptr ? input->CurrentTouchscreen() : nullptr, _tuning.PanStartDragThreshold,
                         GestureHooks(_tuning.TouchPanSpeed));
}

// The follow offset is needed every frame, so the saved intensity is read again only once the
// interval has passed. Passing true skips the wait, as Awake does to have a value from the start.
void WorldMapCameraController::RefreshFollowIntensity(bool now)
{
    const double time = engine::Time::UnscaledTime();
    if (!now && time < _nextFollowRefreshTime) {
        return;
    }
    _nextFollowRefreshTime = time + MouseFollowSettingRefreshInterval;
    const auto* save = Vesk::Common::VeskSaveManager::Instance();
    const float intensity =
        save != nullptr ? save->GetFloat(CameraSensitiveKey, _tuning.MouseFollowIntensity) : _tuning.MouseFollowIntensity;
    _configuredFollowIntensity = std::clamp(intensity, 0.0f, 1.0f);
}

Vector2 WorldMapCameraController::MouseFollowOffset()
{
    const auto* input = engine::input::InputSystem::Find();
    const engine::input::Mouse* mouse = input != nullptr ? input->CurrentMouse() : nullptr;
    const Vector2 screen = engine::ui::Canvas::ScreenSize();
    // A zero offset brings the map back to its manual position, for instance when the player takes
    // up a gamepad.
    if (!_tuning.EnableMouseFollow || mouse == nullptr || IsCurrentDeviceGamepad() || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        return {};
    }
    RefreshFollowIntensity(false);
    const Vector2 position = mouse->Position();
    // Maps the pointer to -1 to 1 from the screen's centre. At x 750 of 1000 this is 0.5, so an
    // offset of 40 at intensity 0.5 shifts the map by -10, or by 10 when inverted.
    const Vector2 unit{std::clamp(position.x / screen.x, 0.0f, 1.0f) * 2.0f - 1.0f,
                       std::clamp(position.y / screen.y, 0.0f, 1.0f) * 2.0f - 1.0f};
    const float sign = _tuning.InvertMouseFollowDirection ? 1.0f : -1.0f;
    return _tuning.MouseFollowOffset.Scaled(unit) * (sign * _configuredFollowIntensity);
}

// Returns to the starting position at the current minimum scale, fully zoomed out. The scale comes
// first because it sets the limits for the clamp.
void WorldMapCameraController::ResetWorldMapCamera()
{
    RectTransform* target = Target();
    if (target == nullptr) {
        return;
    }
    const float minimum = EffectiveMinScale();
    SetScale(minimum);
    _manualPosition = ClampPosition(_initialPosition);
    target->AnchoredPosition = _manualPosition;
    // Recording the present size and minimum keeps the next HandleViewportChange from treating
    // them as a change.
    _lastViewportSize = ViewportSize();
    _lastEffectiveMinScale = minimum;
    // A drag held through the reset stops here and needs a new press to pan again.
    _gestures.Clear();
    ApplyTransform(MouseFollowOffset(), true);
}
