// Board summons in online versus. Every client runs the same combat, so every client
// reaches the same summon at the same point of it and resolves the summon code alike
// (random followers, skeletons, revivals out of the death pile). The master's board
// then asks the master for the unit (RPC_RequestSummon); the master answers every
// client with RPC_ApplySummon and creates the one network unit object, which every
// client registers as the summoned unit when it arrives.

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <limits>

namespace Vesk::Gameplay {

namespace {

using engine::net::MessageInfo;
using engine::net::RpcTarget;

} // namespace

void ViraDuravoGameManager::RequestSummon(SummonRequest request)
{
    bool injured = false;
    if (CheckSummon(request).Refused() || !TryResolveSummonIdForSinglePlayer(request, injured)) {
        return;
    }
    const int factionInt = static_cast<int>(request.Faction);
    const int unitId = request.Code;
    const int tileId = request.Tile->TileID;
    _networkSummons.push_back({std::move(request), injured});
    // The summon step waits for the unit's arrival as it waits for an entry spin.
    IsSummoning = true;
    ++PendingSummonSetupCount;
    if (IsMasterClient()) {
        GetView().Rpc("RPC_RequestSummon", RpcTarget::MasterClient, factionInt, unitId, tileId, injured);
    }
}

ViraDuravoGameManager::NetworkSummon* ViraDuravoGameManager::FindNetworkSummon(int unitId, int factionInt,
                                                                               int tileId,
                                                                               bool NetworkSummon::*step,
                                                                               bool done)
{
    for (auto& summon : _networkSummons) {
        const TerrainTile* tile = summon.Summon.Tile.Get();
        if (summon.*step == done && summon.Summon.Code == unitId &&
            static_cast<int>(summon.Summon.Faction) == factionInt &&
            (tileId < 0 || (tile != nullptr && tile->TileID == tileId))) {
            return &summon;
        }
    }
    return nullptr;
}

void ViraDuravoGameManager::RegisterSummonRpcs()
{
    auto& view = GetView();
    view.RegisterRpcWithInfo<int, int, int, bool>("RPC_RequestSummon", [this](int factionInt, int unitId,
                                                                              int tileId, bool injured,
                                                                              const MessageInfo& info) {
        if (!IsMasterClient()) {
            return;
        }
        // Only the master's own board asks: the other player cannot put units on the board.
        NetworkSummon* summon =
            FindNetworkSummon(unitId, factionInt, tileId, &NetworkSummon::Requested, false);
        if (!info.Sender.IsMasterClient || summon == nullptr || summon->Injured != injured) {
            engine::Log::Warning("[Summon] Ignored a summon request that this board did not ask for");
            OnActionRefused.Raise({ActionRefusal::Kind::Sender});
            return;
        }
        if (Refused(CheckSummon(summon->Summon))) {
            engine::Log::Warning("[Summon] Ignored a summon request whose tile has gone");
            return;
        }
        summon->Requested = true;
        // Not the gameplay stream: the master's combat must draw on in step with the other client.
        const int seed =
            engine::CosmeticRandom::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        SendApply("RPC_ApplySummon", {seed, unitId, factionInt - 1, tileId, injured});
    });
    view.RegisterRpcWithInfo<int, int, int, int, bool>(
        "RPC_ApplySummon",
        [this](int seed, int unitId, int factionIndex, int tileId, bool injured, const MessageInfo& info) {
            if (!AcceptApply(info)) {
                return;
            }
            NetworkSummon* summon =
                FindNetworkSummon(unitId, factionIndex + 1, tileId, &NetworkSummon::Applied, false);
            if (summon == nullptr || summon->Injured != injured) {
                engine::Log::Warning("[Summon] A summon of unit " + std::to_string(unitId) + " on tile " +
                                     std::to_string(tileId) + " arrived that this board did not ask for");
                return;
            }
            summon->Applied = true;
            // The apply reaches each client at its own moment of the combat, so the seed drives
            // the summon's own stream and leaves the gameplay stream where the combat has it.
            engine::RandomStream stream(static_cast<std::uint32_t>(seed));
            summon->Rotations = std::max(1, stream.Range(0, 6));
            if (IsMasterClient()) {
                const TerrainTile* tile = summon->Summon.Tile.Get();
                const UnitType faction = summon->Summon.Faction;
                if (tile == nullptr || SpawnUnit(tile->DeployPoint(), unitId, faction,
                                                 GetOwnerActorByFaction(faction)) == nullptr) {
                    engine::Log::Warning("[Summon] Failed to spawn unit " + std::to_string(unitId) +
                                         " on tile " + std::to_string(tileId) + ".");
                }
            }
        });
}

bool ViraDuravoGameManager::TryTakeNetworkSummon(TileUnit& unit)
{
    NetworkSummon* found = FindNetworkSummon(unit.Data().ID, static_cast<int>(unit.UnitFaction()), -1,
                                             &NetworkSummon::Applied, true);
    if (found == nullptr) {
        return false;
    }
    const NetworkSummon summon = *found;
    _networkSummons.erase(_networkSummons.begin() + (found - _networkSummons.data()));
    PendingSummonSetupCount = std::max(0, PendingSummonSetupCount - 1);
    TerrainTile* tile = summon.Summon.Tile.Get();
    if (tile == nullptr) {
        return true;
    }
    unit.GetGameObject().SetPosition(tile->DeployPoint());
    PrepareSummonedUnit(unit, *tile, summon.Summon.Unit.Get(), summon.Summon.Condition, summon.Injured,
                        summon.Rotations);
    return true;
}

} // namespace Vesk::Gameplay
