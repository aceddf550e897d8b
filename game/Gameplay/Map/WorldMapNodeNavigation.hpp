#pragma once

// Gamepad and keyboard navigation among the nodes the marker can reach: each reachable
// button gets explicit up, down, left and right links to the best reachable button in
// that direction, and a per-frame fallback puts a lost gamepad selection back on a
// reachable node (when a window over the map closes, or the selection went inactive).

#include "engine/core/Vector2.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Selectable;
}
namespace Vesk::Common {
class VeskNavigationComp;
}

namespace Vesk::Gameplay {

class WorldMapNodeNavigation
{
public:
    // Links the reachable buttons (null entries are missing buttons) among themselves and
    // returns the preferred one, the last that exists.
    static engine::ui::Selectable* ConfigureReachableNodeNavigation(
        const std::vector<engine::ui::Selectable*>& reachable);
    // The reachable button that best continues from current in a direction, or none.
    static engine::ui::Selectable* FindSelectableReachableNodeFromDir(
        const engine::ui::Selectable& current, engine::Vector2 direction,
        const std::vector<engine::ui::Selectable*>& reachable);

    // What one frame of the fallback reads from the level manager.
    struct FallbackFrame
    {
        bool IsMarkerWalking = false;
        bool IsNavigateSuppressed = false;
        // The level manager's own navigation page; its first button is the fallback target.
        Common::VeskNavigationComp* Own = nullptr;
        std::vector<engine::ui::Selectable*> Reachable;
        // Whether an object is a map node's button.
        std::function<bool(const engine::GameObject&)> IsNodeButton;
    };
    // Every frame: with a gamepad, selects a reachable node when the selection was lost.
    void TickGamepadSelectionFallback(const FallbackFrame& frame);

private:
    int _lastNavStackCountSeen = 0;
};

} // namespace Vesk::Gameplay
