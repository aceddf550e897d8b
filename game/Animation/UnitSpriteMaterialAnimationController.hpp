#pragma once

// The shader values of a unit's card picture, side icon or equipment badge as plain
// fields that animations and rules write. Once per frame (or when asked) it pushes
// them into the property block of the renderer on its object, and only when one of
// them changed, so renderers that share a material stay independent and a frame
// without changes costs one comparison.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/RendererComponent.hpp"

#include <string>

namespace Vesk::Animation {

class UnitSpriteMaterialAnimationController : public engine::Component
{
public:
    // A sprite's resource path; empty leaves the renderer's own picture.
    std::string MainTex;
    float GreyscaleAmount = 0.0f;
    float DimAmount = 0.0f;
    float Opacity = 1.0f;
    float TintAmount = 0.0f;
    engine::Color TintColor = engine::Color::White();
    float TintBrightness = 1.0f;
    float TintThreshold = 0.0f;
    float DissolveAmount = 0.0f;
    float DissolveEdgeSize = 0.25f;
    float DissolveSmoothness = 0.0f;
    float OutlineAmount = 0.0f;
    float PannerAmount = 0.0f;
    float CrackAmount = 0.0f;
    // -1 mirrors the picture (Red and Green units), 1 leaves it.
    float UnitFlipFaction = 1.0f;

    // Pushes the values now when any changed since the last push.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override { _applied = false; }
    void LateUpdate() override { Refresh(); }

private:
    struct Values
    {
        std::string MainTex;
        float Grey = 0.0f;
        float Dim = 0.0f;
        float Opacity = 0.0f;
        float TintAmount = 0.0f;
        float TintBrightness = 0.0f;
        float TintThreshold = 0.0f;
        float DissolveAmount = 0.0f;
        float DissolveEdge = 0.0f;
        float DissolveSmoothness = 0.0f;
        float Outline = 0.0f;
        float Panner = 0.0f;
        float Flip = 0.0f;
        float Crack = 0.0f;
        engine::Color TintColor;
    };

    Values Current() const;
    // True when a field differs from the last push.
    bool Changed() const;
    void Push(const Values& values);

    engine::Ref<engine::render::RendererComponent> _meshRenderer;
    bool _applied = false;
    Values _last;
};

} // namespace Vesk::Animation
