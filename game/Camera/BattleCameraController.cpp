#include "game/Camera/BattleCameraController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Camera/BattleVirtualCamera.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/ObjectFollowMousePosition.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Vesk::VFX {

namespace {

constexpr float MIN_GESTURE_CHANGE = 0.01f;
// Gamepad pan is scaled as if the stick dragged this many pixels a second.
constexpr float GAMEPAD_PAN_PIXELS = 100.0f;

float Clamp(float value, engine::Vector2 limits) { return std::clamp(value, limits.x, limits.y); }

} // namespace

BattleCameraController::Tuning BattleCameraController::Validated(Tuning tuning)
{
    tuning.MaxZoomDistance = std::max(tuning.MaxZoomDistance, tuning.MinZoomDistance);
    tuning.XPositionLimits.y = std::max(tuning.XPositionLimits.y, tuning.XPositionLimits.x);
    tuning.ZPositionLimits.y = std::max(tuning.ZPositionLimits.y, tuning.ZPositionLimits.x);
    return tuning;
}

void BattleCameraController::Awake()
{
    auto& engine = engine::Engine::Current();
    if (!_viraDuravoGameManager) {
        _viraDuravoGameManager.Reset(engine.FindObjectOfType<Gameplay::ViraDuravoGameManager>(true));
    }
    _virtualCamera.Reset(GetGameObject().GetComponentInChildren<BattleVirtualCamera>(true));
    _aimPointFollower.Reset(GetGameObject().GetComponentInChildren<UI::ObjectFollowMousePosition>(true));
    if (BattleVirtualCamera* camera = _virtualCamera.Get()) {
        _framingTransposer.Reset(camera->GetGameObject().GetComponent<BattleCameraFraming>());
    }
    if (BattleCameraFraming* framing = _framingTransposer.Get()) {
        framing->CameraDistance =
            std::clamp(framing->CameraDistance, _tuning.MinZoomDistance, _tuning.MaxZoomDistance);
    }
    CacheInitialState();
    WireManagerCalls();
}

void BattleCameraController::WireManagerCalls()
{
    Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    // The manager outlives no scene object for long; the weak reference makes a late call a no-op.
    const engine::Ref<BattleCameraController> self(this);
    manager->BattleCamera.FocusOnWorldPosition = [self](engine::Vector2 position, bool instant) {
        if (BattleCameraController* camera = self.Get()) {
            camera->FocusOnWorldPosition(position, instant);
        }
    };
    manager->BattleCamera.ResetToTurnStartView = [self] {
        if (BattleCameraController* camera = self.Get()) {
            camera->ResetCameraToInitialState();
        }
    };
}

void BattleCameraController::CacheInitialState()
{
    _initialCameraRootPosition = GetGameObject().Position();
    const BattleCameraFraming* framing = _framingTransposer.Get();
    _initialCameraDistance = framing != nullptr ? framing->CameraDistance : 0.0f;
    const UI::ObjectFollowMousePosition* aim = _aimPointFollower.Get();
    _initialAimPointPosition = aim != nullptr ? aim->constantWorldPosition : engine::Vector2{};
    _hasCachedInitialState = true;
}

bool BattleCameraController::IsCommanding() const
{
    const Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    return manager != nullptr && manager->CurrentCommandUnit.IsAlive();
}

bool BattleCameraController::CanZoom() const
{
    return !(_tuning.DisableZoomWhileCommanding && IsCommanding());
}

bool BattleCameraController::CanPan() const
{
    return !(_tuning.DisablePanWhileCommanding && IsCommanding());
}

float BattleCameraController::CameraDistance() const
{
    const BattleCameraFraming* framing = _framingTransposer.Get();
    return framing != nullptr ? framing->CameraDistance : 0.0f;
}

void BattleCameraController::Update()
{
    if (!_framingTransposer) {
        return;
    }
    const Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr && !manager->CanAcceptHumanGameplayInput()) {
        _gestures.Clear();
        return;
    }
    if (engine::Engine::Current().IsMobile()) {
        HandleTouch();
    } else {
        HandleMouse();
        HandleGamepad();
    }
}

void BattleCameraController::ZoomBy(float change)
{
    if (BattleCameraFraming* framing = _framingTransposer.Get()) {
        framing->CameraDistance =
            std::clamp(framing->CameraDistance + change, _tuning.MinZoomDistance, _tuning.MaxZoomDistance);
    }
}

engine::Vector2 BattleCameraController::ClampToLimits(engine::Vector2 position) const
{
    return {Clamp(position.x, _tuning.XPositionLimits), Clamp(position.y, _tuning.ZPositionLimits)};
}

void BattleCameraController::MoveRootTo(engine::Vector2 position)
{
    engine::GameObject& root = GetGameObject();
    const engine::Vector2 before = root.Position();
    root.SetPosition(ClampToLimits(position));
    if (UI::ObjectFollowMousePosition* aim = _aimPointFollower.Get()) {
        aim->ShiftConstantPosition(root.Position() - before);
    }
}

void BattleCameraController::PanByScreenDelta(engine::Vector2 delta, float factor)
{
    // The view looks straight down with screen right and up along world x and y, so the
    // root moves against the drag: the board follows the pointer.
    if (engine::render::RenderService::Find() == nullptr) {
        return;
    }
    const float scale = std::max(CameraDistance(), 0.01f) * factor;
    MoveRootTo(GetGameObject().Position() - delta * scale);
}

bool BattleCameraController::IsPointerOverUI(engine::Vector2 screen)
{
    return engine::ui::EventSystem::Current() != nullptr && engine::ui::EventSystem::IsPointerOverUI(screen);
}

bool BattleCameraController::IsPointerOverUnit(engine::Vector2 screen)
{
    auto* render = engine::render::RenderService::Find();
    if (render == nullptr) {
        return false;
    }
    const auto hits = engine::physics::Physics2D::RaycastAll(render->MainCamera().ScreenToWorld(screen));
    // A unit on the board is drawn over its tile and caught through the tile's collider.
    return std::any_of(hits.begin(), hits.end(), [](const auto& hit) {
        const auto* tile = hit.template GetComponentInParent<Gameplay::TerrainTile>();
        return hit.template GetComponentInParent<Gameplay::TileUnit>() != nullptr ||
               (tile != nullptr && tile->Unit() != nullptr);
    });
}

CameraGestureTracker::Hooks BattleCameraController::GestureHooks(float panFactor)
{
    return {
        .CanStartPan = [this](engine::Vector2 screen) {
            return CanPan() && !IsPointerOverUI(screen) && !IsPointerOverUnit(screen);
        },
        .Pan = [this, panFactor](engine::Vector2 delta) { PanByScreenDelta(delta, panFactor); },
        .CanPinchAt = [](engine::Vector2 centre) { return !IsPointerOverUI(centre); },
        .Pinch =
            [this](float spreadChange, engine::Vector2 /*centre*/, engine::Vector2 meanMove) {
                if (CanZoom() && std::abs(spreadChange) > MIN_GESTURE_CHANGE) {
                    // Spreading the fingers brings the camera closer.
                    const float sign = _tuning.InversePinchZoom ? 1.0f : -1.0f;
                    ZoomBy(spreadChange * _tuning.PinchZoomSpeed * sign);
                }
                if (CanPan() && meanMove.SqrLength() > 0.0f) {
                    PanByScreenDelta(meanMove, _tuning.TouchPanSpeed);
                }
            },
    };
}

void BattleCameraController::HandleMouse()
{
    const auto* input = engine::input::InputSystem::Find();
    const engine::input::Mouse* mouse = input != nullptr ? input->CurrentMouse() : nullptr;
    if (mouse == nullptr) {
        return;
    }
    const engine::Vector2 pointer = mouse->Position();
    const float scroll = mouse->Scroll().y;
    if (CanZoom() && std::abs(scroll) > MIN_GESTURE_CHANGE && !IsPointerOverUI(pointer)) {
        const float sign = _tuning.InverseMouseWheelZoom ? -1.0f : 1.0f;
        ZoomBy(scroll * _tuning.MouseWheelZoomSpeed * sign);
    }
    _gestures.TrackMouse(*mouse, _tuning.PanStartDragThreshold, GestureHooks(_tuning.MousePanSpeed));
}

void BattleCameraController::HandleTouch()
{
    const auto* input = engine::input::InputSystem::Find();
    _gestures.TrackTouch(input != nullptr ? input->CurrentTouchscreen() : nullptr, _tuning.PanStartDragThreshold,
                         GestureHooks(_tuning.TouchPanSpeed));
}

void BattleCameraController::HandleGamepad()
{
    const auto* input = engine::input::InputSystem::Find();
    const engine::input::Gamepad* pad = input != nullptr ? input->CurrentGamepad() : nullptr;
    if (pad == nullptr) {
        return;
    }
    const float frame = engine::Time::UnscaledDeltaTime();
    const float zoomStick = pad->LeftStick().y;
    if (CanGamepadZoom() && std::abs(zoomStick) > _tuning.GamepadStickDeadzone) {
        // Stick up brings the camera closer.
        const float direction = _tuning.InverseGamepadZoom ? zoomStick : -zoomStick;
        ZoomBy(_tuning.GamepadZoomSpeed * direction * frame);
    }
    const engine::Vector2 panStick = pad->RightStick();
    if (CanPan() && panStick.Length() > _tuning.GamepadStickDeadzone) {
        const float pixels = _tuning.GamepadPanSpeed * GAMEPAD_PAN_PIXELS * frame;
        PanByScreenDelta(panStick * -pixels, _tuning.MousePanSpeed);
    }
}

void BattleCameraController::FocusOnWorldPosition(engine::Vector2 worldPosition, bool instant)
{
    _focusTween.Kill();
    const engine::Vector2 target = ClampToLimits(worldPosition);
    if (instant || _tuning.GamepadCommandFocusDuration <= 0.0f) {
        MoveRootTo(target);
    } else {
        engine::GameObject& root = GetGameObject();
        auto previous = std::make_shared<engine::Vector2>(root.Position());
        const engine::Ref<BattleCameraController> self(this);
        _focusTween = engine::Engine::Current()
                          .Tweens()
                          .Move(root, target, _tuning.GamepadCommandFocusDuration)
                          .SetEase(engine::Ease::OutCubic)
                          .SetClock(engine::Clock::Unscaled)
                          .OnUpdate([self, previous] {
                              BattleCameraController* camera = self.Get();
                              if (camera == nullptr) {
                                  return;
                              }
                              const engine::Vector2 now = camera->GetGameObject().Position();
                              if (UI::ObjectFollowMousePosition* aim = camera->_aimPointFollower.Get()) {
                                  aim->ShiftConstantPosition(now - *previous);
                              }
                              *previous = now;
                          });
    }
    _gestures.EndPan();
}

void BattleCameraController::ResetCameraToInitialState()
{
    if (!_hasCachedInitialState) {
        CacheInitialState();
    }
    // A focus move still running would drag the view off the reset position.
    _focusTween.Kill();
    GetGameObject().SetPosition(_initialCameraRootPosition);
    if (BattleCameraFraming* framing = _framingTransposer.Get()) {
        framing->CameraDistance = _initialCameraDistance;
    }
    if (UI::ObjectFollowMousePosition* aim = _aimPointFollower.Get()) {
        aim->SetConstantPosition(_initialAimPointPosition);
    }
    _gestures.Clear();
}

} // namespace Vesk::VFX
