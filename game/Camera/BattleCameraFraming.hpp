#pragma once

// The framing of the battle's virtual camera: the world area that must show on the
// current screen with a margin round it, whatever the screen's aspect, and the
// framing distance the battle camera zooms by. It only computes; the virtual
// camera on the same object moves the main camera.

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"

#include <vector>

namespace Vesk::VFX {

class BattleCameraFraming : public engine::Component
{
public:
    // At this distance the framed area just fits the screen.
    static constexpr float REFERENCE_DISTANCE = 10.0f;

    struct Framing
    {
        engine::Vector2 Position;
        float OrthographicSize = 1.0f;
    };

    // The world area to show (the board, and the hands round it).
    engine::Rect Bounds{-1.0f, -1.0f, 2.0f, 2.0f};
    // Extra room round the area, as a share of its size.
    float Margin = 0.05f;
    // The zoom: the view's half height grows with it, in proportion to the reference distance.
    float CameraDistance = REFERENCE_DISTANCE;

    // Where a camera must sit, and its half height, to show bounds on a screen of that size.
    static Framing Frame(const engine::Rect& bounds, engine::Vector2 screenSize, float margin);
    // The smallest rectangle holding every point grown by the half extent on each side.
    static engine::Rect Enclose(const std::vector<engine::Vector2>& points, engine::Vector2 halfExtent);
    // The framing of the bounds on that screen, at a distance (never below 0.01).
    Framing FrameAt(engine::Vector2 screenSize, float distance) const;
};

} // namespace Vesk::VFX
