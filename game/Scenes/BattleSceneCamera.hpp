#pragma once

// The battle's camera rig: the controller on its root, the virtual camera framing
// the board under it with its offset and impulse listener, the pointer-following
// aim point, the shake manager, and the shake of a headquarters hit; and the
// button on the battle's canvas that resets the view.

#include "engine/core/Rect.hpp"

namespace engine {
class GameObject;
class Scene;
}

namespace Vesk {

// Builds the rig framing the bounds (the board and the hands round it).
void BuildBattleCamera(engine::Scene& scene, const engine::Rect& bounds);
// The reset-view button, clear of the board and of the other panels; it finds the rig when first pressed.
void BuildBattleCameraResetButton(engine::GameObject& canvas);

} // namespace Vesk
