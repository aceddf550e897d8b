#pragma once

// The battle's pile windows: each side's deck and discard pile, which the battle's pile
// commands open.

namespace engine {
class GameObject;
}

namespace Vesk {

void BuildBattleSquadPanels(engine::GameObject& canvas);

} // namespace Vesk
