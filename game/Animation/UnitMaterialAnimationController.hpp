#pragma once

// The shader values of the unit look (greyscale, dim, opacity, tint, dissolve,
// outline, panner, cracks and the faction flip) as plain fields that animations and
// rules write. Once per frame (or when asked) they are pushed to the target the
// derived controller draws through, and only when one of them changed, so a frame
// without changes costs one comparison. Enabling the object pushes everything once.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/ShaderProperties.hpp"

#include <string>

namespace Vesk::Animation {

class UnitMaterialAnimationController : public engine::Component
{
public:
    // A sprite's resource path; empty leaves the target's own picture.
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
    void OnEnable() override { _applied = false; }
    void LateUpdate() override { Refresh(); }

    // Finds the target when it can; false leaves the values unpushed.
    virtual bool HasTarget() = 0;
    // Writes the last-pushed values into the target.
    virtual void Push() = 0;
    // Sets every value as last pushed on a set of shader values.
    void WriteValues(engine::render::ShaderProperties& values) const;
    // The next frame pushes everything, changed or not.
    void ForgetPush() { _applied = false; }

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

    bool _applied = false;
    Values _last;
};

} // namespace Vesk::Animation
