#pragma once

// The battle's ability pop-ups (top left), its message panel (top centre) and its log
// (bottom left), wired to the battle manager.

namespace engine {
class GameObject;
}

namespace Vesk {

namespace Gameplay {
class ViraDuravoGameManager;
}

void BuildBattleNotices(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager);

} // namespace Vesk
