#pragma once

// The battle inventory (bottom right): its window of item entries, the button that
// toggles it and the picture that follows the pointer while an item is dragged.

namespace engine {
class GameObject;
}

namespace Vesk {

namespace Gameplay {
class ViraDuravoGameManager;
}

void BuildBattleInventory(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager);

} // namespace Vesk
