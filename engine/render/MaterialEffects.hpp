#pragma once

// Turns the shader values a renderer ends up with (its property block over its
// material over the global values) into what SDL can show: "_Color" multiplies the
// tint, "_Tint_Amount" blends towards "_Tint_Color" (times "_Tint_Brightness"),
// "_Greyscale_Amount" and "_Dim_Amount" change the colour, "_Opacity" fades it,
// "_UnitFlipFaction" below 0 mirrors it and "_MainTex" replaces a sprite's picture.
// A sprite also carries "_Greyscale_Amount", "_Dissolve_Amount" and
// "_Dissolve_Edge_Size" to the backend, which draws them from its pixels; a shape
// without pixels fades by "_Dissolve_Amount" instead. The rest of the unit look
// (outline, panner, cracks, tint threshold, dissolve smoothness) has no flat
// counterpart and stays in the values.
//
// A material of the portrait shader ("UI/UnitPortrait") reads the draw's green
// channel as how lit the picture is: 0 draws its silhouette, 1 the picture; the
// colour is a parameter there, so the picture is drawn untinted.
//
// A material of the UI shader ("UI/Universal") reads its own values instead:
// "_TintColor" times "_ColBrightness" multiplies the colour, which is then mapped
// from black..white onto "_LerpColor1".."_LerpColor2", multiplied by "_DimColor"
// blended to white by "_DimIntensity" (1 leaves it undimmed), and its opacity
// pulses between "_FlickerMin" and "_FlickerMax" at "_FlickerFrequency" hertz.
// "_Billboard" has nothing to turn on a flat screen.

#include "engine/render/DrawCommand.hpp"
#include "engine/render/Material.hpp"

namespace engine::render {

class MaterialEffects
{
public:
    static constexpr const char* UI_SHADER = "UI/Universal";
    static constexpr const char* PORTRAIT_SHADER = "UI/UnitPortrait";

    static void Apply(const ShaderProperties& block, const Material* material, DrawCommand& command);
};

} // namespace engine::render
