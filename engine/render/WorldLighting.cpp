/*
 * Recolours world-space commands in place: the tint multiplies each channel, the ambient colour is
 * added, and the result is blended towards the fog colour. Alpha stays as it was.
 */
#include "engine/render/WorldLighting.hpp"

#include "engine/render/ShaderGlobals.hpp"

#include <algorithm>

namespace engine::render {

void WorldLighting::Apply(std::vector<DrawCommand>& commands) const
{
    const float ambientExposure = ShaderGlobals::GetGlobalFloat("GLOBAL_AmbientExposure").value_or(1.0f);
    const float fogExposure = ShaderGlobals::GetGlobalFloat("GLOBAL_FogExposure").value_or(1.0f);
    const Color ambient{Ambient.r * ambientExposure, Ambient.g * ambientExposure, Ambient.b * ambientExposure, 1.0f};
    // With fog from 20 to 60, a distance of 30 gives 0.25. An end not beyond the start means no
    // fog, which also avoids a division by zero.
    const float fog = Fog && FogEnd > FogStart ? std::clamp((ViewDistance - FogStart) / (FogEnd - FogStart), 0.0f, 1.0f)
                                               : 0.0f;
    const Color fogColor{FogColor.r * fogExposure, FogColor.g * fogExposure, FogColor.b * fogExposure, 1.0f};
    if (Tint == Color::White() && ambient.r + ambient.g + ambient.b <= 0.0f && fog <= 0.0f) {
        return; // an unlit scene costs nothing
    }
    const auto light = [&](float channel, float tint, float add, float fogged) {
        // Clamped before the fog, so an overbright channel does not weaken the fog's share.
        const float lit = std::clamp(channel * tint + add, 0.0f, 1.0f);
        return std::clamp(lit + (fogged - lit) * fog, 0.0f, 1.0f);
    };
    for (DrawCommand& command : commands) {
        if (command.Space != DrawSpace::World) {
            continue;
        }
        Color& c = command.Tint;
        c = {light(c.r, Tint.r, ambient.r, fogColor.r), light(c.g, Tint.g, ambient.g, fogColor.g),
             light(c.b, Tint.b, ambient.b, fogColor.b), c.a};
    }
}

} // namespace engine::render
