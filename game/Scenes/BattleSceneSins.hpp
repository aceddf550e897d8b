#pragma once

// The battle's sin windows: the run's (Blue's) and the opponent's (Red's), which the battle's
// sin commands open.

namespace engine {
class GameObject;
}

namespace Vesk {

void BuildBattleSinPanels(engine::GameObject& canvas);

} // namespace Vesk
