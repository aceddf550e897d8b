#pragma once

// Turns the shader values a renderer ends up with (its property block over its
// material over the global values) into what SDL can show: "_Color" multiplies the
// tint, "_Tint_Amount" blends towards "_Tint_Color" (times "_Tint_Brightness"),
// "_Greyscale_Amount" and "_Dim_Amount" change the colour, "_Opacity" and
// "_Dissolve_Amount" fade it, "_UnitFlipFaction" below 0 mirrors it and "_MainTex"
// replaces a sprite's picture.

#include "engine/render/DrawCommand.hpp"
#include "engine/render/Material.hpp"

namespace engine::render {

class MaterialEffects
{
public:
    static void Apply(const ShaderProperties& block, const Material* material, DrawCommand& command);
};

} // namespace engine::render
