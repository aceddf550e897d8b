/*
 * Sends world tint, exposures, ambient light and fog to the renderer, but only what has changed.
 * Apply handles three groups in turn, each compared with the values last sent: the blended
 * scenario tint, the exposure shader globals, and the ambient and fog settings. The tints come
 * from a JSON file that is read on demand, and until it is read the tint group is skipped while
 * the others still go out. OnDestroy returns the world lighting to its defaults.
 */
#include "game/VFX/EnvironmentShaderController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/ShaderGlobals.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Vesk::VFX {
namespace {

// The tolerance is a millionth of the larger value: 100 and 100.00005 count as equal, 100 and
// 100.001 do not. The tiny floor is needed for two zeros, where the strict comparison would
// otherwise be 0 < 0 and report a change.
bool Approximately(float a, float b)
{
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                       8.0f * std::numeric_limits<float>::denorm_min());
}

} // namespace

void EnvironmentShaderController::LookUpScenarios()
{
    if (ScenarioFile == _readFile) {
        return;
    }
    // Noted before loading, so a missing file is tried and warned about once instead of on every
    // Apply. While no scenarios are held, a different file name allows another try.
    _readFile = ScenarioFile;
    const auto json = engine::Engine::Current().GetResources().LoadJson(ScenarioFile);
    if (!json || !json->is_object()) {
        engine::Log::Warning("Lighting scenarios \"" + ScenarioFile + "\" are missing; the world keeps its tint");
        return;
    }
    Scenarios scenarios;
    for (const auto& [name, row] : json->items()) {
        // The type checks come before the read, so a malformed row costs only that scenario and
        // the rest still load.
        const auto tint = row.is_object() && row.contains("WorldTint") && row["WorldTint"].is_string()
                              ? engine::Color::FromHex(row["WorldTint"].get<std::string>())
                              : std::nullopt;
        if (!tint) {
            engine::Log::Warning("Lighting scenario \"" + name + "\" in " + ScenarioFile +
                                 " has no readable WorldTint; it is left out");
            continue;
        }
        scenarios.emplace(name, *tint);
    }
    // Set even when every row was left out; the lookup then counts as done and each name lights
    // white.
    _probeRefVolume = std::move(scenarios);
}

// Needs the scenarios to be loaded, because the map is used without a check. Apply calls Blend
// only once they are.
engine::Color EnvironmentShaderController::ScenarioTint(const std::string& name)
{
    if (const auto it = _probeRefVolume->find(name); it != _probeRefVolume->end()) {
        return it->second;
    }
    if (_missingScenario != name) {
        // Once per name, not every frame of an animated blend.
        _missingScenario = name;
        engine::Log::Warning("Lighting scenario \"" + name + "\" is not in " + ScenarioFile + "; it lights white");
    }
    return engine::Color::White();
}

void EnvironmentShaderController::Blend()
{
    _lastCellsBlendedPerFrame = numberOfCellsBlendedPerFrame;
    _lastBlendingFactor = blendingFactor;
    if (auto* render = engine::render::RenderService::Find()) {
        // The factor is limited for the blend only, so 1.4 gives the full tint of scenario02 and 0
        // that of scenario01. The unlimited value is what gets remembered for comparison.
        const float factor = std::clamp(blendingFactor, 0.0f, 1.0f);
        render->Lighting().Tint = engine::Color::Lerp(ScenarioTint(scenario01), ScenarioTint(scenario02), factor);
    }
}

void EnvironmentShaderController::Apply(bool force)
{
    if (!_probeRefVolume) {
        LookUpScenarios();
        // Setting force here also carries into the two groups below, so they are sent again
        // together with the first tint.
        if (_probeRefVolume) {
            // Found late: everything goes out once, as at the start.
            force = true;
            Blend();
        }
    } else if (force || !Approximately(blendingFactor, _lastBlendingFactor)) {
        Blend();
    } else {
        // The pipeline's cells per frame has no flat counterpart; it is kept as set.
        _lastCellsBlendedPerFrame = numberOfCellsBlendedPerFrame;
    }

    // The first call sends these whatever their values, since _initialized is set only at the end
    // of the last group.
    if (force || !_initialized || !Approximately(AmbientExposure, _lastAmbientExposure) ||
        !Approximately(EmissiveExposure, _lastEmissiveExposure) || !Approximately(FogExposure, _lastFogExposure)) {
        engine::render::ShaderGlobals::SetGlobalFloat("GLOBAL_AmbientExposure", AmbientExposure);
        engine::render::ShaderGlobals::SetGlobalFloat("GLOBAL_EmissiveExposure", EmissiveExposure);
        engine::render::ShaderGlobals::SetGlobalFloat("GLOBAL_FogExposure", FogExposure);
        _lastAmbientExposure = AmbientExposure;
        _lastEmissiveExposure = EmissiveExposure;
        _lastFogExposure = FogExposure;
    }

    // One change in ambient or fog sends the whole group. The tint is not written here, so the
    // blend above stays in place.
    if (!force && _initialized && AmbientColor.Approximately(_lastAmbientColor) && FogColor.Approximately(_lastFogColor) &&
        Approximately(FogDistanceStart, _lastFogDistanceStart) && Approximately(FogDistanceEnd, _lastFogDistanceEnd)) {
        return;
    }
    if (auto* render = engine::render::RenderService::Find()) {
        engine::render::WorldLighting& lighting = render->Lighting();
        lighting.Ambient = AmbientColor;
        lighting.Fog = true;
        lighting.FogColor = FogColor;
        lighting.FogStart = FogDistanceStart;
        lighting.FogEnd = FogDistanceEnd;
    }
    _lastAmbientColor = AmbientColor;
    _lastFogColor = FogColor;
    _lastFogDistanceStart = FogDistanceStart;
    _lastFogDistanceEnd = FogDistanceEnd;
    _initialized = true;
}

void EnvironmentShaderController::OnDestroy()
{
    if (auto* render = engine::render::RenderService::Find()) {
        // Resets the whole lighting record, tint included; the exposure globals are not touched
        // here.
        render->Lighting() = {};
    }
}

} // namespace Vesk::VFX
