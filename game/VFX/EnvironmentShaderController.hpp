#pragma once

// Keeps a scene's look in step with a few values the scene or its animations set:
// the blend between two lighting scenarios (day and night world tints read from
// "Data/LightingScenarios"), three global exposures read by the game's shaders,
// the ambient light and a linear fog on the world layers. Each group is pushed
// only when its own values changed, so a steady frame only compares.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

#include <limits>
#include <map>
#include <optional>
#include <string>

namespace Vesk::VFX {

class EnvironmentShaderController : public engine::Component
{
public:
    // The scenario set as the base, and the one blended towards.
    std::string scenario01 = "Scenario1";
    std::string scenario02 = "Scenario2";
    // 0 shows the base only, 1 the second only; the lighting animator drives it.
    float blendingFactor = 0.5f;
    int numberOfCellsBlendedPerFrame = 10;
    float AmbientExposure = 1.0f;
    float EmissiveExposure = 1.0f;
    engine::Color AmbientColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float FogExposure = 1.0f;
    float FogDistanceStart = 20.0f;
    float FogDistanceEnd = 60.0f;
    // The scenarios' data file; a scene may name another one later, which is then read once.
    std::string ScenarioFile = "Data/LightingScenarios";

    // Pushes what changed; forced, pushes everything.
    void Apply(bool force);

protected:
    void Start() override { Apply(true); }
    // After the animators, so this frame's values are shown this frame.
    void LateUpdate() override { Apply(false); }
    // The look leaves with its scene: the next one starts unlit.
    void OnDestroy() override;

private:
    using Scenarios = std::map<std::string, engine::Color, std::less<>>;

    // Reads the scenario file when it has not been read under its current name.
    void LookUpScenarios();
    void Blend();
    engine::Color ScenarioTint(const std::string& name);

    // The scenarios' world tints; none when the file is missing or broken.
    std::optional<Scenarios> _probeRefVolume;
    std::string _readFile;
    std::string _missingScenario;
    float _lastBlendingFactor = -1.0f;
    int _lastCellsBlendedPerFrame = -1;
    float _lastAmbientExposure = std::numeric_limits<float>::lowest();
    float _lastEmissiveExposure = std::numeric_limits<float>::lowest();
    float _lastFogExposure = std::numeric_limits<float>::lowest();
    float _lastFogDistanceStart = std::numeric_limits<float>::lowest();
    float _lastFogDistanceEnd = std::numeric_limits<float>::lowest();
    engine::Color _lastAmbientColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color _lastFogColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool _initialized = false;
};

} // namespace Vesk::VFX
