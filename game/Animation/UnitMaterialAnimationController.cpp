#include "game/Animation/UnitMaterialAnimationController.hpp"

namespace Vesk::Animation {

UnitMaterialAnimationController::Values UnitMaterialAnimationController::Current() const
{
    return {MainTex,        GreyscaleAmount, DimAmount,       Opacity,          TintAmount,
            TintBrightness, TintThreshold,   DissolveAmount,  DissolveEdgeSize, DissolveSmoothness,
            OutlineAmount,  PannerAmount,    UnitFlipFaction, CrackAmount,      TintColor};
}

bool UnitMaterialAnimationController::Changed() const
{
    // Compared in place, so an unchanged frame copies nothing.
    return GreyscaleAmount != _last.Grey || DimAmount != _last.Dim || Opacity != _last.Opacity ||
           TintAmount != _last.TintAmount || TintBrightness != _last.TintBrightness ||
           TintThreshold != _last.TintThreshold || DissolveAmount != _last.DissolveAmount ||
           DissolveEdgeSize != _last.DissolveEdge || DissolveSmoothness != _last.DissolveSmoothness ||
           OutlineAmount != _last.Outline || PannerAmount != _last.Panner || UnitFlipFaction != _last.Flip ||
           CrackAmount != _last.Crack || !TintColor.Approximately(_last.TintColor) ||
           MainTex != _last.MainTex;
}

void UnitMaterialAnimationController::Refresh()
{
    if (!HasTarget()) {
        return;
    }
    if (_applied && !Changed()) {
        return;
    }
    _last = Current();
    Push();
    _applied = true;
}

void UnitMaterialAnimationController::WriteValues(engine::render::ShaderProperties& values) const
{
    if (!_last.MainTex.empty()) {
        values.SetTexture("_MainTex", _last.MainTex);
    }
    values.SetFloat("_Greyscale_Amount", _last.Grey);
    values.SetFloat("_Dim_Amount", _last.Dim);
    values.SetFloat("_Opacity", _last.Opacity);
    values.SetFloat("_Tint_Amount", _last.TintAmount);
    values.SetColor("_Tint_Color", _last.TintColor);
    values.SetFloat("_Tint_Brightness", _last.TintBrightness);
    values.SetFloat("_Tint_Threshold", _last.TintThreshold);
    values.SetFloat("_Dissolve_Amount", _last.DissolveAmount);
    values.SetFloat("_Dissolve_Edge_Size", _last.DissolveEdge);
    values.SetFloat("_Dissolve_Smoothness", _last.DissolveSmoothness);
    values.SetFloat("_Outline_Amount", _last.Outline);
    values.SetFloat("_Panner_Amount", _last.Panner);
    values.SetFloat("_UnitFlipFaction", _last.Flip);
    values.SetFloat("_Crack_Amount", _last.Crack);
}

} // namespace Vesk::Animation
