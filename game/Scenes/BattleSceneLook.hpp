#pragma once

// The battle's environment look: its day and night lighting scenarios blended by the
// battle's time of day, and a light haze on the board as the camera zooms out.

namespace engine {
class Scene;
}

namespace Vesk {

namespace Gameplay {
class ViraDuravoGameManager;
}

void BuildBattleLook(engine::Scene& scene, Gameplay::ViraDuravoGameManager& manager);

} // namespace Vesk
