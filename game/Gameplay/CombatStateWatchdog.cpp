#include "game/Gameplay/CombatStateWatchdog.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/AbilityActivationQueue.hpp"

#include <limits>
#include <string>

namespace Vesk::Gameplay {

namespace {

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

} // namespace

CombatStateWatchdog::Observed CombatStateWatchdog::Observe(const ViraDuravoGameManager& manager)
{
    const TerrainManager* board = manager.GetTerrainManager();
    return {manager.Combating, manager.IsSummoning, static_cast<int>(manager.SummonQueue.size()),
            board != nullptr && board->CalculateAttackRunning, manager.PendingSummonSetupCount};
}

int CombatStateWatchdog::AbilityIndexOf(const ViraDuravoGameManager& manager)
{
    const auto* queue = manager.AbilityActivationQueue();
    return queue == nullptr ? 0 : queue->CurrentIndex();
}

void CombatStateWatchdog::Restart(const ViraDuravoGameManager& manager, double scaledNow)
{
    _lastTickTime = scaledNow;
    _last = Observe(manager);
    _combatStateLastAbilityIndex = AbilityIndexOf(manager);
    _combatStateStuckTimer = 0.0f;
}

bool CombatStateWatchdog::IsStuck(ViraDuravoGameManager& manager, double scaledNow)
{
    if (manager.IsEndGame) {
        Restart(manager, scaledNow);
        return false;
    }
    const Observed now = Observe(manager);
    const bool idle = !now.Combating && !now.Summoning && now.QueueCount == 0;
    // A pop-up shown since last frame means the combat is still moving.
    const bool popupMoved = AbilityIndexOf(manager) != _combatStateLastAbilityIndex;
    if (idle || now != _last || popupMoved || manager.CurrentCommandUnit || manager.IsDraggingItem) {
        Restart(manager, scaledNow);
        return false;
    }
    _combatStateStuckTimer += static_cast<float>(scaledNow - _lastTickTime);
    _lastTickTime = scaledNow;
    return _combatStateStuckTimer >= ViraDuravoGameManager::COMBAT_STATE_WATCHDOG_TIMEOUT;
}

void CombatStateWatchdog::Tick(ViraDuravoGameManager& manager, double scaledNow)
{
    // Online the master alone decides, so that every client recovers at the same point.
    const bool online = manager.InOnlineRoom();
    if ((online && !manager.IsMasterClient()) || !IsStuck(manager, scaledNow)) {
        return;
    }
    if (!online) {
        Recover(manager);
        return;
    }
    _combatStateStuckTimer = 0.0f;
    const int seed = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    manager.SendApply("RPC_ApplyCombatStateRecovery", {seed});
}

void CombatStateWatchdog::Recover(ViraDuravoGameManager& manager)
{
    _combatStateStuckTimer = 0.0f;
    if (manager.IsEndGame) {
        return;
    }
    auto& queue = manager.SummonQueue;
    engine::Log::Warning(std::string("[CombatStateWatchdog] auto-recover: Combating=") +
                         Flag(manager.Combating) + ", IsSummoning=" + Flag(manager.IsSummoning) +
                         ", SummonQueue=" + std::to_string(queue.size()) + ". Forcing finish.");
    TerrainManager* board = manager.GetTerrainManager();
    // A lost calculation would keep the summon step waiting for it.
    if (board != nullptr) {
        board->StopCombatSequence();
    }
    manager.PendingSummonSetupCount = 0;
    manager._delaySummonActive = false;
    std::erase_if(queue, [](const engine::Ref<TileUnit>& ref) {
        const TileUnit* unit = ref.Get();
        return unit == nullptr || unit->CurrentTerrain() == nullptr || unit->IsDeath();
    });
    if (!queue.empty()) {
        manager.IsSummoning = false;
        manager.StartDelaySummon(1, nullptr);
        return;
    }
    if (!manager.Combating && !manager.IsSummoning) {
        manager.Combating = true; // lets the finish below run
    }
    manager.DeathDuringDeployPending = false;
    if (board != nullptr) {
        board->InstantFinishAttackCalculation();
    } else {
        manager.Combating = false;
        manager.IsSummoning = false;
    }
}

} // namespace Vesk::Gameplay
