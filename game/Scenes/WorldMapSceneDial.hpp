#pragma once

// The time-of-day dial panel: the turning disc with six marks, the day, and the difficulty's icon
// and name. The world map shows it at the top right; the battle builds its own with the same look.

#include "game/Scenes/BattleHudLook.hpp"

namespace engine {
class GameObject;
}

namespace Vesk {

namespace Gameplay {
class WorldMapTimeManager;
}

// A dial panel at the placement under the parent.
Gameplay::WorldMapTimeManager& BuildTimeOfDayDial(engine::GameObject& parent, const HudPlacement& placement);
// The world map's dial, at the top right of its canvas.
Gameplay::WorldMapTimeManager& BuildWorldMapDial(engine::GameObject& canvas);

} // namespace Vesk
