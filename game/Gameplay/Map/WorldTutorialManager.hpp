#pragma once

// Shows the world-map tutorial on the first visit; the tutorial pages mark it seen.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::Core {

class WorldTutorialManager final : public engine::Component
{
public:
    // The name of the tutorial's type, the key of its "seen" flag.
    static constexpr const char* SEEN_KEY = "WorldMapMovement";

    // Scene-set; empty until the tutorial pages exist.
    engine::Ref<engine::GameObject> _worldMapTutorial;

protected:
    void Start() override;
};

} // namespace Vesk::Core
