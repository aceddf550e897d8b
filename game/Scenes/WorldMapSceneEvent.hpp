#pragma once

// The event screen of the world map: the event's name, character, background and story,
// three choice buttons with their reward labels, the re-roll with its crown price, and the
// resolve and close buttons, in a navigation group of its own. Hidden until an event node
// opens it.

// The panel's full type, so the scene can keep a reference to it.
#include "game/UI/Run/GameEventPanel.hpp"

namespace engine {
class GameObject;
}

namespace Vesk {

// Builds the screen under the world map's canvas and gives its panel.
UI::GameEventPanel& BuildEventPanel(engine::GameObject& canvas);

} // namespace Vesk
