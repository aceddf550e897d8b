#pragma once

// The squad screens of the run: the squad window of a panel type (one unit card per unit in a
// scrolled grid), and on the world map the squad window of the "squard" shortcut, the sale
// window behind the remove-units button and the blessing window with its blessing screen.
// The battle builds its pile windows with the same call.

#include "game/UI/Run/Squad/SquadPanelType.hpp"

namespace engine {
class GameObject;
}

namespace Vesk {

namespace UI {
class SquadPanel;
}

// Hidden until opened; the pile types name their pile in the header.
UI::SquadPanel& BuildSquadPanel(engine::GameObject& canvas, UI::SquadPanelType type);
// The world map's three squad windows and the remove-units button; gives the blessing window,
// which a bless button opens.
UI::SquadPanel& BuildWorldMapSquadPanels(engine::GameObject& canvas);

} // namespace Vesk
