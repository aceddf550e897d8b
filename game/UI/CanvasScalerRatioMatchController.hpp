#pragma once

// Keeps a canvas readable on every aspect ratio: it matches the screen's height on
// narrow screens (4:3 and narrower), its width on wide ones (16:9 and wider) and
// blends in between. It writes the canvas only when the screen or the target changed.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/Canvas.hpp"

namespace Vesk::UI {

class CanvasScalerRatioMatchController final : public engine::Component
{
public:
    engine::Ref<engine::ui::Canvas> _canvasScaler;
    engine::Vector2 _heightMatchAspectRatio{4.0f, 3.0f};
    engine::Vector2 _widthMatchAspectRatio{16.0f, 9.0f};
    float _heightMatchValue = 1.0f;
    float _widthMatchValue = 0.0f;

    // The match value for a screen of this size.
    float TargetMatch(engine::Vector2 screen) const;
    void Apply(bool force);
    // After an edit of the values: ratios of 0 or less become 1.
    void OnValidate();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void FindScalerAndApply();

    engine::Vector2 _lastScreenSize{0.0f, 0.0f};
    float _lastAppliedMatch = -1.0f;
};

} // namespace Vesk::UI
