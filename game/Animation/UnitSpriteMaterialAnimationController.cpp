#include "game/Animation/UnitSpriteMaterialAnimationController.hpp"

#include "engine/core/GameObject.hpp"

namespace Vesk::Animation {

namespace {

// Tint colours closer than this (squared, over four channels) count as unchanged.
constexpr float TINT_EPSILON = 1e-10f;

float SquaredDistance(const engine::Color& a, const engine::Color& b)
{
    const float r = a.r - b.r;
    const float g = a.g - b.g;
    const float bl = a.b - b.b;
    const float al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

} // namespace

void UnitSpriteMaterialAnimationController::Start()
{
    _meshRenderer.Reset(GetGameObject().GetComponent<engine::render::RendererComponent>());
}

UnitSpriteMaterialAnimationController::Values UnitSpriteMaterialAnimationController::Current() const
{
    return {MainTex,        GreyscaleAmount, DimAmount,       Opacity,          TintAmount,
            TintBrightness, TintThreshold,   DissolveAmount,  DissolveEdgeSize, DissolveSmoothness,
            OutlineAmount,  PannerAmount,    UnitFlipFaction, CrackAmount,      TintColor};
}

bool UnitSpriteMaterialAnimationController::Changed() const
{
    // Compared in place, so an unchanged frame copies nothing.
    return GreyscaleAmount != _last.Grey || DimAmount != _last.Dim || Opacity != _last.Opacity ||
           TintAmount != _last.TintAmount || TintBrightness != _last.TintBrightness ||
           TintThreshold != _last.TintThreshold || DissolveAmount != _last.DissolveAmount ||
           DissolveEdgeSize != _last.DissolveEdge || DissolveSmoothness != _last.DissolveSmoothness ||
           OutlineAmount != _last.Outline || PannerAmount != _last.Panner || UnitFlipFaction != _last.Flip ||
           CrackAmount != _last.Crack || SquaredDistance(TintColor, _last.TintColor) >= TINT_EPSILON ||
           MainTex != _last.MainTex;
}

void UnitSpriteMaterialAnimationController::Refresh()
{
    if (!_meshRenderer) {
        // Called before Start (a view refreshing the frame it was made): find the renderer now.
        _meshRenderer.Reset(GetGameObject().GetComponent<engine::render::RendererComponent>());
    }
    if (!_meshRenderer) {
        return;
    }
    if (_applied && !Changed()) {
        return;
    }
    _last = Current();
    Push(_last);
    _applied = true;
}

void UnitSpriteMaterialAnimationController::Push(const Values& values)
{
    engine::render::MaterialPropertyBlock block;
    _meshRenderer->GetPropertyBlock(block);
    if (!values.MainTex.empty()) {
        block.SetTexture("_MainTex", values.MainTex);
    }
    block.SetFloat("_Greyscale_Amount", values.Grey);
    block.SetFloat("_Dim_Amount", values.Dim);
    block.SetFloat("_Opacity", values.Opacity);
    block.SetFloat("_Tint_Amount", values.TintAmount);
    block.SetColor("_Tint_Color", values.TintColor);
    block.SetFloat("_Tint_Brightness", values.TintBrightness);
    block.SetFloat("_Tint_Threshold", values.TintThreshold);
    block.SetFloat("_Dissolve_Amount", values.DissolveAmount);
    block.SetFloat("_Dissolve_Edge_Size", values.DissolveEdge);
    block.SetFloat("_Dissolve_Smoothness", values.DissolveSmoothness);
    block.SetFloat("_Outline_Amount", values.Outline);
    block.SetFloat("_Panner_Amount", values.Panner);
    block.SetFloat("_UnitFlipFaction", values.Flip);
    block.SetFloat("_Crack_Amount", values.Crack);
    _meshRenderer->SetPropertyBlock(block);
}

} // namespace Vesk::Animation
