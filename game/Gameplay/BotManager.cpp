#include "game/Gameplay/BotManager.hpp"

#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void BotManager::StartBotTurn()
{
    ++_turnsStarted;
    if (auto* manager = _manager.Get()) {
        manager->BotCombat();
    }
}

} // namespace Vesk::Gameplay
