/*
 * Converts the screen's pixel size to a diagonal in inches and, at or below the phone limit,
 * overwrites the canvas match value.
 */
#include "game/UI/CanvasRescalerByPhysicalScreenSize.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/RenderService.hpp"

#include <cmath>
#include <sstream>

namespace Vesk::UI {

std::optional<float> CanvasRescalerByPhysicalScreenSize::DiagonalInches(engine::Vector2 screen, float dpi)
{
    // Avoids dividing by zero; Rescale then leaves the canvas as it is.
    if (dpi <= 0.0f) {
        return std::nullopt;
    }
    // 1920 by 1080 at 400 dpi is 4.8 by 2.7 inches, a diagonal of about 5.5, which counts as a
    // phone.
    return std::hypot(screen.x / dpi, screen.y / dpi);
}

void CanvasRescalerByPhysicalScreenSize::Rescale(engine::Vector2 screen, float dpi)
{
    const auto diagonal = DiagonalInches(screen, dpi);
    if (!diagonal) {
        return;
    }
    std::ostringstream line;
    line << "diagonalInches : " << *diagonal;
    engine::Log::Info(line.str());
    if (*diagonal <= PHONE_DIAGONAL_INCHES && canvasScaler.IsAlive()) {
        canvasScaler->MatchWidthOrHeight = rescalerValue;
    }
}

void CanvasRescalerByPhysicalScreenSize::Start()
{
    if (const auto* render = engine::render::RenderService::Find()) {
        Rescale(render->ScreenSize(), render->ScreenDpi());
    }
}

} // namespace Vesk::UI
