#pragma once

// The sin screens of the run: the sin picker that rewards open, and the sin window (one card
// per sin in a scrolled grid) of a panel type. The battle builds its sin windows with the same call.

#include "game/UI/Run/Sins/SinPanelType.hpp"

namespace engine {
class GameObject;
}

namespace Vesk {

namespace UI {
class SinPanelManager;
class SinPicker;
} // namespace UI

// Hidden until a reward opens it; while in the scene it serves the run's sin-picker hook.
UI::SinPicker& BuildSinPicker(engine::GameObject& canvas);
// Hidden until opened; every type but the opponent's carries the run's sin-level display.
UI::SinPanelManager& BuildSinPanel(engine::GameObject& canvas, UI::SinPanelType type);

} // namespace Vesk
