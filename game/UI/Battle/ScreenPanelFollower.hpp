#pragma once

// Keeps a screen panel over its own object's world point: the panel shows while the
// object is active and is placed, each frame, where the main camera sees the point.
// The battle manager moves and shows the command interface as a world object; its
// buttons live on the screen canvas, so they follow the unit through any camera move.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::UI {

class ScreenPanelFollower final : public engine::Component
{
public:
    // A rectangle under a root canvas, anchored at the canvas's bottom-left corner.
    engine::Ref<engine::GameObject> Panel;
    // Added to the point, in canvas units.
    engine::Vector2 Offset;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Place();
};

} // namespace Vesk::UI
