#pragma once

// Notices a combat or summon that has stood still for 12 s of game time (a lost
// sequence, an end that never reported) and forces it to finish, so the battle
// never hangs. Any change of the watched state restarts the clock; a commanded unit
// and a drag hold it at 0. Online only the master watches, on both players' turns,
// and its recovery reaches every client as one apply call with a fresh seed.

namespace Vesk::Gameplay {

class ViraDuravoGameManager;

class CombatStateWatchdog
{
public:
    // Once a frame, first in the battle manager's frame update, with the scaled clock's
    // time: frames a fast-forward left out still count.
    void Tick(ViraDuravoGameManager& manager, double scaledNow);
    // The recovery every client runs alike; nothing once the battle has ended.
    void Recover(ViraDuravoGameManager& manager);
    float StuckTimer() const { return _combatStateStuckTimer; }

private:
    // The watched state of one frame.
    struct Observed
    {
        bool Combating = false;
        bool Summoning = false;
        int QueueCount = 0;
        bool CalculationRunning = false;
        int PendingSetups = 0;

        bool operator==(const Observed&) const = default;
    };

    static Observed Observe(const ViraDuravoGameManager& manager);
    static int AbilityIndexOf(const ViraDuravoGameManager& manager);
    // True when the state stood still long enough for a recovery.
    bool IsStuck(ViraDuravoGameManager& manager, double scaledNow);
    void Restart(const ViraDuravoGameManager& manager, double scaledNow);

    float _combatStateStuckTimer = 0.0f;
    Observed _last;
    int _combatStateLastAbilityIndex = 0;
    double _lastTickTime = 0.0;
};

} // namespace Vesk::Gameplay
