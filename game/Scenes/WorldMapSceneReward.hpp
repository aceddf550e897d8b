#pragma once

// The reward panel of the world map: a centred window with one unit card, one item card
// and a dismiss button, in a navigation group of its own. It reveals the rewards of event
// choices and those paid on arrival after a story battle.

// The panel's full type, so the scene can keep a reference to it.
#include "game/UI/Run/PanelReward.hpp"

namespace engine {
class GameObject;
}

namespace Vesk {

// Builds the panel under the world map's canvas and gives it.
UI::PanelReward& BuildRewardPanel(engine::GameObject& canvas);

} // namespace Vesk
