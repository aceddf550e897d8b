#include "game/Scenes/BattleSceneLook.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/VFX/EnvironmentShaderController.hpp"
#include "game/VFX/TimeOfDayLighting.hpp"

namespace Vesk {

namespace {

// The camera's zoom runs from 7 to 14: the board is clear up to the initial distance
// and hazes a little towards the farthest.
constexpr float FOG_START = 10.0f;
constexpr float FOG_END = 30.0f;
// The window's dark backdrop, so the far board fades into it.
const engine::Color FOG_COLOR{0.07f, 0.08f, 0.11f, 1.0f};

} // namespace

void BuildBattleLook(engine::Scene& scene, Gameplay::ViraDuravoGameManager& manager)
{
    auto& object = scene.CreateObject("EnvironmentLook");
    auto& environment = object.AddComponent<VFX::EnvironmentShaderController>();
    environment.FogDistanceStart = FOG_START;
    environment.FogDistanceEnd = FOG_END;
    environment.FogColor = FOG_COLOR;
    auto& lighting = object.AddComponent<VFX::TimeOfDayLighting>();
    lighting.manager.Reset(&manager);
    lighting.environment.Reset(&environment);
}

} // namespace Vesk
