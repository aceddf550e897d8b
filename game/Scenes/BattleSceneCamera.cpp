#include "game/Scenes/BattleSceneCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/Camera/BattleCameraController.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Camera/BattleVirtualCamera.hpp"
#include "game/UI/ObjectFollowMousePosition.hpp"

namespace Vesk {

namespace {

// The window the pan speeds are tuned for: the board follows the pointer one to one on it.
constexpr float REFERENCE_WIDTH = 1280.0f;
constexpr float REFERENCE_HEIGHT = 720.0f;
// One wheel notch reads as a scroll of 1.
constexpr float DISTANCE_PER_WHEEL_NOTCH = 1.8f;

} // namespace

void BuildBattleCamera(engine::Scene& scene, const engine::Rect& bounds)
{
    auto& root = scene.CreateObject("BattleCamera");
    auto& virtualCamera = scene.CreateObject("VirtualCamera");
    virtualCamera.SetParent(&root);
    virtualCamera.SetTag("MainCamera");
    auto& framing = virtualCamera.AddComponent<VFX::BattleCameraFraming>();
    framing.Bounds = bounds;
    virtualCamera.AddComponent<VFX::BattleVirtualCamera>();
    auto& aimObject = scene.CreateObject("AimPoint");
    aimObject.SetParent(&root);
    auto& aim = aimObject.AddComponent<UI::ObjectFollowMousePosition>();
    aim.SetConstantPosition(bounds.Center());

    VFX::BattleCameraController::Tuning tuning;
    // World units per pixel at the reference distance, spread over that distance.
    const float initialSize =
        framing.FrameAt({REFERENCE_WIDTH, REFERENCE_HEIGHT}, VFX::BattleCameraFraming::REFERENCE_DISTANCE)
            .OrthographicSize;
    const float panSpeed = 2.0f * initialSize / (REFERENCE_HEIGHT * VFX::BattleCameraFraming::REFERENCE_DISTANCE);
    tuning.MousePanSpeed = panSpeed;
    tuning.TouchPanSpeed = panSpeed;
    tuning.MouseWheelZoomSpeed = DISTANCE_PER_WHEEL_NOTCH;
    // The view may slide until the board's edge reaches the screen's centre.
    tuning.XPositionLimits = {-bounds.width * 0.5f, bounds.width * 0.5f};
    tuning.ZPositionLimits = {-bounds.height * 0.5f, bounds.height * 0.5f};
    root.AddComponent<VFX::BattleCameraController>().SetTuning(tuning);
}

} // namespace Vesk
