#pragma once

// The battle's camera rig: the controller on its root, the virtual camera framing
// the board under it with its offset and impulse listener, the pointer-following
// aim point, the shake manager, and the shake of a headquarters hit.

#include "engine/core/Rect.hpp"

namespace engine {
class Scene;
}

namespace Vesk {

// Builds the rig framing the bounds (the board and the hands round it).
void BuildBattleCamera(engine::Scene& scene, const engine::Rect& bounds);

} // namespace Vesk
