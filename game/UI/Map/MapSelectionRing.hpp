#pragma once

// Rings the map node that the keyboard or gamepad has selected, so the player sees where a
// confirm will walk; hidden while no node is selected. The ring lies on the map's canvas
// beside the nodes, so it pans and zooms with them.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::UI {

class MapSelectionRing final : public engine::Component
{
public:
    // A sibling of the nodes, drawn after them.
    engine::Ref<engine::GameObject> Ring;

protected:
    void LateUpdate() override;
};

} // namespace Vesk::UI
