#pragma once

// The unit and item cards of the run's screens (recruiting, shelves, rewards), in the
// shared look until art exists: a slot whose card fades away when it is sold, the
// card's picture, names and stats, and a buy button carrying the price.

#include "game/Scenes/BattleHudLook.hpp"

#include <string>

namespace engine {
class GameObject;
}

namespace Vesk {
namespace UI {
class ItemShopButton;
class RecruitButton;
} // namespace UI

// A unit card in a slot of the placement's size (at least 220 x 340).
UI::RecruitButton& BuildRunUnitCard(engine::GameObject& parent, const std::string& name,
                                    const HudPlacement& placement);
// An item card in a slot of the placement's size (at least 220 x 260).
UI::ItemShopButton& BuildRunItemCard(engine::GameObject& parent, const std::string& name,
                                     const HudPlacement& placement);

} // namespace Vesk
