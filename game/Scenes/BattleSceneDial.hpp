#pragma once

// The battle's own time-of-day dial, which the battle manager also sets when it changes the
// time at once.

namespace engine {
class GameObject;
}

namespace Vesk {

namespace Gameplay {
class ViraDuravoGameManager;
}

void BuildBattleSceneDial(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager);

} // namespace Vesk
