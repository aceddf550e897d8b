#pragma once

// Phones get a fixed canvas match: once, at start, a screen whose diagonal is at
// most 6.3 inches sets the canvas to the scene's rescaler value.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/Canvas.hpp"

#include <optional>

namespace Vesk::UI {

class CanvasRescalerByPhysicalScreenSize final : public engine::Component
{
public:
    static constexpr float PHONE_DIAGONAL_INCHES = 6.3f;

    // Scene-set.
    engine::Ref<engine::ui::Canvas> canvasScaler;
    float rescalerValue = 0.0f;

    // The screen's diagonal in inches; none when it reports no dots per inch.
    static std::optional<float> DiagonalInches(engine::Vector2 screen, float dpi);
    // Applies the rule to a screen; Start passes the real one.
    void Rescale(engine::Vector2 screen, float dpi);

protected:
    void Start() override;
};

} // namespace Vesk::UI
