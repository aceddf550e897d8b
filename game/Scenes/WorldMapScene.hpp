#pragma once

// A world-map scene ("WorldMap", "WorldMap1", "WorldMap2"): the authored map's nodes as
// discs with icon and label, the paths between reachable nodes, the player's marker, the
// level manager that walks it, the node screens' holder, the notice panel, the legend
// and the threat window. The top 90 px are left to the run's bar.

#include <string>

namespace engine {
class Scene;
}

namespace Vesk {

inline constexpr float WORLD_MAP_TOP_BAR_HEIGHT = 90.0f;

void BuildWorldMapScene(engine::Scene& scene, int worldIndex);

} // namespace Vesk
