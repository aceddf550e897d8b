#pragma once

// The battle's unit info panel down the right side of the screen: the unit section on
// top, the location and equipment sections under it, each shown on its own.

namespace engine {
class GameObject;
}

namespace Vesk::Gameplay {
class ViraDuravoGameManager;
}

namespace Vesk {

// Builds the panel under the battle canvas, every section hidden, and hands it to the manager.
void BuildBattleInfoPanel(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager);

} // namespace Vesk
