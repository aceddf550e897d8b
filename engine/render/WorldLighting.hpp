#pragma once

// The scene's light on world layers, as a flat view can show it: a tint (the
// lighting scenarios' blend), an ambient colour added on top and a linear fog by
// the distance the camera looks from. Ambient and fog are scaled by the global
// shader values "GLOBAL_AmbientExposure" and "GLOBAL_FogExposure". Screen-space
// drawing (the interface) is left alone.

#include "engine/core/Color.hpp"
#include "engine/render/DrawList.hpp"

namespace engine::render {

struct WorldLighting
{
    Color Tint = Color::White();
    Color Ambient{0.0f, 0.0f, 0.0f, 1.0f};
    bool Fog = false;
    Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float FogStart = 20.0f;
    float FogEnd = 60.0f;
    // How far the camera looks from, in world units; the camera rig keeps it.
    float ViewDistance = 10.0f;

    // Lights every world-space command of the list.
    void Apply(std::vector<DrawCommand>& commands) const;
};

} // namespace engine::render
