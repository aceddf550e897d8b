#pragma once

// The bot opponent of one side as the battle sees it: the battle manager starts its
// turn, and the bot plays through the same actions as a player and ends its turn
// through the manager's combat command. This base plays the simplest legal turn
// (it ends the turn at once); the planning bot derives from it.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vesk::Gameplay {

class DemoScript;
class ViraDuravoGameManager;

class BotManager : public engine::Component
{
public:
    // The bot side's card manager; the battle set-up gives it the side's hand.
    engine::Ref<DemoScript> CardManager;

    // Links the battle the bot plays in.
    void Wire(ViraDuravoGameManager& manager) { _manager.Reset(&manager); }
    // Starts the bot's turn for the side it plays.
    virtual void StartBotTurn();
    // How many turns this bot has been given.
    int TurnsStarted() const { return _turnsStarted; }

protected:
    ViraDuravoGameManager* Manager() const { return _manager.Get(); }

private:
    engine::Ref<ViraDuravoGameManager> _manager;
    int _turnsStarted = 0;
};

} // namespace Vesk::Gameplay
