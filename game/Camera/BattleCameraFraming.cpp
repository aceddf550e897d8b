/*
 * Fits a world rectangle to a screen, as a camera centre and an orthographic half height. Frame
 * works from its arguments alone, FrameAt feeds it this component's Bounds and Margin and then
 * scales the half height by distance, and Enclose builds a rectangle from points.
 */
#include "game/Camera/BattleCameraFraming.hpp"

#include <algorithm>
#include <limits>

namespace Vesk::VFX {

BattleCameraFraming::Framing BattleCameraFraming::Frame(const engine::Rect& bounds,
                                                        engine::Vector2 screenSize, float margin)
{
    // A degenerate screen frames as a square one rather than dividing by zero.
    const float aspect = screenSize.x > 0.0f && screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const float grow = 1.0f + std::max(0.0f, margin) * 2.0f;
    // The wider need wins: bounds of 16 by 4 at aspect 2 need max(2, 8 / 2) = 4, and a margin of
    // 0.05 on both sides makes that 4.4.
    const float halfHeight = std::max(bounds.height * 0.5f, bounds.width * 0.5f / aspect) * grow;
    return {bounds.Center(), std::max(halfHeight, 0.01f)};
}

engine::Rect BattleCameraFraming::Enclose(const std::vector<engine::Vector2>& points,
                                          engine::Vector2 halfExtent)
{
    if (points.empty()) {
        // Without points the loop would leave low above high, so this gives a box round the origin
        // instead.
        return {-halfExtent.x, -halfExtent.y, halfExtent.x * 2.0f, halfExtent.y * 2.0f};
    }
    engine::Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const engine::Vector2 point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {low.x - halfExtent.x, low.y - halfExtent.y, high.x - low.x + halfExtent.x * 2.0f,
            high.y - low.y + halfExtent.y * 2.0f};
}

BattleCameraFraming::Framing BattleCameraFraming::FrameAt(engine::Vector2 screenSize, float distance) const
{
    Framing framing = Frame(Bounds, screenSize, Margin);
    // Distance 20 against the reference 10 doubles the half height and leaves the centre alone.
    framing.OrthographicSize *= std::max(distance, 0.01f) / REFERENCE_DISTANCE;
    return framing;
}

} // namespace Vesk::VFX
