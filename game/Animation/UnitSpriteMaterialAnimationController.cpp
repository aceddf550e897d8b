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

bool UnitSpriteMaterialAnimationController::Changed(const Values& now, const Values& last)
{
    return now.MainTex != last.MainTex || now.Grey != last.Grey || now.Dim != last.Dim ||
           now.Opacity != last.Opacity || now.TintAmount != last.TintAmount ||
           now.TintBrightness != last.TintBrightness || now.TintThreshold != last.TintThreshold ||
           now.DissolveAmount != last.DissolveAmount || now.DissolveEdge != last.DissolveEdge ||
           now.DissolveSmoothness != last.DissolveSmoothness || now.Outline != last.Outline ||
           now.Panner != last.Panner || now.Flip != last.Flip || now.Crack != last.Crack ||
           SquaredDistance(now.TintColor, last.TintColor) >= TINT_EPSILON;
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
    const Values now = Current();
    if (_applied && !Changed(now, _last)) {
        return;
    }
    Push(now);
    _last = now;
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
