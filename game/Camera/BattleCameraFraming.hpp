#pragma once

// Points the main camera of a battle at the board: centred on the framed area and
// zoomed so that all of it shows on the current screen with a margin round it,
// whatever the screen's aspect. It re-frames every frame, so a resized window keeps
// the whole board in view.

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"

#include <vector>

namespace Vesk::VFX {

class BattleCameraFraming : public engine::Component
{
public:
    struct Framing
    {
        engine::Vector2 Position;
        float OrthographicSize = 1.0f;
    };

    // The world area to show (the board, and the hands round it).
    engine::Rect Bounds{-1.0f, -1.0f, 2.0f, 2.0f};
    // Extra room round the area, as a share of its size.
    float Margin = 0.05f;

    // Where a camera must sit, and its half height, to show bounds on a screen of that size.
    static Framing Frame(const engine::Rect& bounds, engine::Vector2 screenSize, float margin);
    // The smallest rectangle holding every point grown by the half extent on each side.
    static engine::Rect Enclose(const std::vector<engine::Vector2>& points, engine::Vector2 halfExtent);
    // Applies the framing to the main camera now; false when there is no render service.
    bool Apply() const;

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace Vesk::VFX
