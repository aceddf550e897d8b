#include "game/Scenes/BattleSceneCamera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/Camera/BattleCameraController.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Camera/BattleCameraResetButton.hpp"
#include "game/Camera/BattleVirtualCamera.hpp"
#include "game/Camera/CameraImpulseListener.hpp"
#include "game/Camera/CameraImpulseSource.hpp"
#include "game/Camera/CameraOffsetExtension.hpp"
#include "game/Camera/CameraShakeManager.hpp"
#include "game/Camera/CameraShakeWhenActive.hpp"
#include "game/Camera/HeadquartersHitShake.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/ObjectFollowMousePosition.hpp"

#include <cmath>
#include <numbers>

namespace Vesk {

namespace {

// The window the pan speeds are tuned for: the board follows the pointer one to one on it.
constexpr float REFERENCE_WIDTH = 1280.0f;
constexpr float REFERENCE_HEIGHT = 720.0f;
// One wheel notch reads as a scroll of 1.
constexpr float DISTANCE_PER_WHEEL_NOTCH = 1.8f;

// The reset button sits in the top-right corner, above Red's column and right of the
// info panel, where neither a hex nor a hand reaches.
constexpr HudPlacement RESET_BUTTON_PLACE{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {110.0f, 34.0f}, {-6.0f, -12.0f}};

// A short downward kick that rings out, then a brief rattle.
VFX::CameraShakeProfile HeadquartersHitProfile()
{
    VFX::CameraShakeProfile profile;
    profile.impactForce = 1.0f;
    profile.impactTime = 0.3f;
    profile.defaultVelocity = {0.0f, -0.15f};
    profile.impulseCurve = [](float t) { return std::sin(t * 3.0f * std::numbers::pi_v<float>) * (1.0f - t); };
    profile.listenerAmplitude = 0.5f;
    profile.listenerFrequency = 1.0f;
    profile.listenerDuration = 0.6f;
    profile.shakeReductionDuration = 0.4f;
    return profile;
}

// The shake fired when a side's headquarters is hit, when there is a battle to watch.
void MakeHeadquartersHitShake(engine::Scene& scene)
{
    auto* battle = engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>(true);
    if (battle == nullptr) {
        return;
    }
    auto& shake = scene.CreateObject("HeadquartersHitShake");
    shake.SetActive(false);
    shake.AddComponent<VFX::CameraImpulseSource>();
    shake.AddComponent<VFX::CameraShakeWhenActive>().profile = HeadquartersHitProfile();
    auto& watch = scene.CreateObject("HeadquartersHitWatch").AddComponent<VFX::HeadquartersHitShake>();
    watch.manager.Reset(battle);
    watch.shakeObject.Reset(&shake);
}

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
    virtualCamera.AddComponent<VFX::CameraOffsetExtension>();
    auto& listener = virtualCamera.AddComponent<VFX::CameraImpulseListener>();
    scene.CreateObject("CameraShakeManager").AddComponent<VFX::CameraShakeManager>().impulseListener.Reset(&listener);
    MakeHeadquartersHitShake(scene);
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

void BuildBattleCameraResetButton(engine::GameObject& canvas)
{
    engine::GameObject& body = CreateHudPanel(canvas, "CameraResetButton", RESET_BUTTON_PLACE,
                                              Gameplay::FactionColors::Of(Gameplay::UnitType::None));
    engine::GameObject& frame = *body.GetParent();
    CreateHudKeyLabel(body, "Caption", "Hud_ResetView", 6.0f, 4.0f, RESET_BUTTON_PLACE.Size.x - 12.0f,
                      BattleHudLook::BODY_FONT_SIZE);
    const engine::Ref reset(&frame.AddComponent<VFX::BattleCameraResetButton>());
    UI::ButtonClickAction::Bind(frame, [reset] {
        if (VFX::BattleCameraResetButton* button = reset.Get()) {
            button->ResetBattleCamera();
        }
    });
}

} // namespace Vesk
