#pragma once

// The battle's command buttons on its screen canvas: end turn, its highlighted twin and
// Draw at the bottom right, and the command panel that follows the commanded unit with
// deploy (showing the cost), turn left and right, cancel and retreat.

#include "engine/core/Color.hpp"

#include <functional>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}

namespace Vesk {

namespace Gameplay {
class ViraDuravoGameManager;
}

inline constexpr const char* COMMAND_BUTTONS_NAME = "CommandButtons";
inline constexpr const char* ROTATE_UI_NAME = "RotateUI";
inline constexpr const char* COMMAND_PANEL_NAME = "CommandPanel";

struct HudPlacement;

// A bordered button whose label is a string-table key; a click runs the action.
engine::ui::Button& MakeButton(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                               const engine::Color& border, const char* key, std::function<void()> action);

// Builds the buttons under the canvas and hands them to the manager.
void BuildBattleCommandUI(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager);

} // namespace Vesk
