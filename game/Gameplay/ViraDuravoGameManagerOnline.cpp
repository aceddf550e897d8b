// The battle's remote calls in online versus. Set-up calls and apply calls are
// accepted only from the master client; the master asks a request the action's own
// check, then checks the sender and that no apply is on its way, and answers a
// refused request to its sender so that its client can put the card back.

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Gameplay/NetworkUnitRegistrar.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <limits>

namespace Vesk::Gameplay {

namespace {

using engine::net::MessageInfo;
using engine::net::RpcTarget;

// Carries battle actions between the clients of a room so that their boards change alike. A
// deploy, rotate, combat or pass request is examined on the master by RefusedRequest and goes out
// again through SendApply; the matching apply handler calls AcceptApply and then changes the
// board. _masterApplyInFlight joins the two halves: it goes up on sending and down when the master
// receives its own apply. Combat and recovery also carry a seed, which each client loads before
// acting. SetupCall gives each set-up call its own entry in _onlineSetupCallsDone, so running one
// does not block another.
enum SetupCall
{
    START_GAME,
    SETUP_TERRAIN,
    SETUP_P1_DECK,
    SETUP_P2_DECK,
    FINALIZE_SETUP
};

} // namespace

// Does nothing on other clients. The master starts through the same remote call as everyone else,
// so its set-up also passes the once-only test in the RPC_StartGame handler.
void ViraDuravoGameManager::StartGame()
{
    if (IsMasterClient()) {
        GetView().Rpc("RPC_StartGame", RpcTarget::All);
    }
}

// The name given here must match the one SpawnPlayerUnits instantiates. The factory hands this
// manager to the registrar, which ties an arriving unit to this battle.
void ViraDuravoGameManager::RegisterNetworkUnitPrefab()
{
    auto* client = engine::net::RoomClient::Current();
    if (client == nullptr) {
        return;
    }
    client->RegisterPrefab("TileUnit", engine::Prefab("TileUnit", [this](engine::GameObject& root) {
                               root.AddComponent<TileUnit>();
                               AttachCardView(root);
                               root.AddComponent<engine::net::NetworkView>();
                               root.AddComponent<NetworkUnitRegistrar>().Manager.Reset(this);
                           }));
}

// Goes to all clients with the requester's actor number; the RPC_RequestRefused handler compares
// it with the local player's number, and only a match raises OnRequestRefused.
void ViraDuravoGameManager::RefuseRequest(const MessageInfo& info, int unitViewId)
{
    GetView().Rpc("RPC_RequestRefused", RpcTarget::All, info.Sender.ActorNumber, unitViewId);
}

// Returns true when the request has been refused and answered, so a caller must stop on true. A
// refusal from the action's own check wins: if both the action and the sender are wrong, the
// action's reason is the one announced. Combat and pass requests bring no unit, and their sender
// is tested against the current turn instead.
bool ViraDuravoGameManager::RefusedRequest(const MessageInfo& info, const TileUnit* unit, int unitViewId,
                                           ActionRefusal refusal)
{
    if (!refusal.Refused()) {
        const bool mayAct =
            unit != nullptr ? IsSenderAuthorizedForUnit(info.Sender, unit, true) : IsCurrentTurn(info.Sender);
        if (!mayAct) {
            refusal = {ActionRefusal::Kind::Sender};
        } else if (_masterApplyInFlight) {
            refusal = {ActionRefusal::Kind::ApplyInFlight};
        } else {
            return false;
        }
    }
    // The requester saw the notice on its own screen; the master only announces and answers.
    OnActionRefused.Raise(refusal);
    RefuseRequest(info, unitViewId);
    return true;
}

void ViraDuravoGameManager::SendApply(const std::string& method, engine::net::NetArgs args)
{
    // Until the apply comes back to the master, a second request could pass the same checks.
    _masterApplyInFlight = true;
    // Sent after the flag is raised. If the master's own copy were to run inside this call,
    // raising the flag afterwards would leave it up with no apply on its way.
    GetView().SendRpc(method, RpcTarget::All, std::move(args));
}

// Handlers call this before testing their own arguments, because it also lowers the in-flight flag
// on the master. A handler that returned early without it would leave later requests refused as
// ApplyInFlight.
bool ViraDuravoGameManager::AcceptApply(const MessageInfo& info)
{
    if (!info.Sender.IsMasterClient) {
        engine::Log::Warning("Ignored a battle apply call that is not from the master client");
        return false;
    }
    if (IsMasterClient()) {
        _masterApplyInFlight = false;
    }
    return true;
}

void ViraDuravoGameManager::RegisterBattleRpcs()
{
    // Keeps a repeated call from registering the handlers again on the same view.
    if (_rpcsRegistered) {
        return;
    }
    _rpcsRegistered = true;
    RegisterNetworkUnitPrefab();
    auto& view = GetView();

    // A set-up call runs once, and only when the master sent it.
    const auto setupOnce = [this](const MessageInfo& info, SetupCall call) {
        // A rejected call leaves the set untouched, so a stray call from another sender does not
        // use up the master's one run.
        if (!info.Sender.IsMasterClient || _onlineSetupCallsDone.contains(call)) {
            engine::Log::Warning("Ignored a set-up call that is repeated or not from the master client");
            return false;
        }
        _onlineSetupCallsDone.insert(call);
        return true;
    };
    view.RegisterRpcWithInfo<>("RPC_StartGame", [this, setupOnce](const MessageInfo& info) {
        if (setupOnce(info, START_GAME)) {
            StartVersusGameFromRoom();
        }
    });
    view.RegisterRpcWithInfo<int>("RPC_SetupTerrainWithSeed",
                                  [this, setupOnce](int seed, const MessageInfo& info) {
                                      if (setupOnce(info, SETUP_TERRAIN) && _terrainManager) {
                                          // Seeded directly before the terrain is drawn. A draw
                                          // placed between the two lines on one client alone would
                                          // give the players different boards.
                                          engine::Random::InitState(static_cast<std::uint32_t>(seed));
                                          _terrainManager->SetupTerrainType(static_cast<int>(_battleType));
                                      }
                                  });
    view.RegisterRpcWithInfo<int>("RPC_SetupP1DeckWithSeed",
                                  [this, setupOnce](int seed, const MessageInfo& info) {
                                      if (setupOnce(info, SETUP_P1_DECK)) {
                                          SetupOnlineDeck(0, seed);
                                      }
                                  });
    view.RegisterRpcWithInfo<int>("RPC_SetupP2DeckWithSeed",
                                  [this, setupOnce](int seed, const MessageInfo& info) {
                                      if (setupOnce(info, SETUP_P2_DECK)) {
                                          SetupOnlineDeck(1, seed);
                                      }
                                  });
    view.RegisterRpcWithInfo<>("FinalizeSetup", [this, setupOnce](const MessageInfo& info) {
        if (setupOnce(info, FINALIZE_SETUP)) {
            FinalizeSetup();
        }
    });
    view.RegisterRpc<int, int>("RPC_RequestRefused", [this](int actorNumber, int unitViewId) {
        const auto* client = engine::net::RoomClient::Current();
        if (client != nullptr && client->LocalPlayer().ActorNumber == actorNumber) {
            OnRequestRefused.Raise(unitViewId);
        }
    });

    // --- deploying
    view.RegisterRpcWithInfo<int>("RPC_RequestDeploy", [this](int unitViewId, const MessageInfo& info) {
        if (!IsMasterClient()) {
            return;
        }
        TileUnit* unit = UnitOfView(unitViewId);
        if (!RefusedRequest(info, unit, unitViewId, CheckDeploy(unit))) {
            SendApply("RPC_ApplyDeploy", {unitViewId});
        }
    });
    view.RegisterRpcWithInfo<int>("RPC_ApplyDeploy", [this](int unitViewId, const MessageInfo& info) {
        // AcceptApply is evaluated before the unit test, so the master's flag drops even when the
        // view id finds no unit.
        if (TileUnit* unit = UnitOfView(unitViewId); AcceptApply(info) && unit != nullptr) {
            // ApplyDeploy takes no argument, so the unit must be set as the current one first.
            CurrentCommandUnit.Reset(unit);
            ApplyDeploy();
        }
    });

    // --- rotating
    view.RegisterRpcWithInfo<int, bool>(
        "RPC_RequestRotate", [this](int unitViewId, bool clockwise, const MessageInfo& info) {
            if (!IsMasterClient()) {
                return;
            }
            const TileUnit* unit = UnitOfView(unitViewId);
            if (!RefusedRequest(info, unit, unitViewId, CheckRotate(unit))) {
                SendApply("RPC_ApplyRotate", {unitViewId, clockwise});
            }
        });
    view.RegisterRpcWithInfo<int, bool>(
        "RPC_ApplyRotate", [this](int unitViewId, bool clockwise, const MessageInfo& info) {
            if (TileUnit* unit = UnitOfView(unitViewId); AcceptApply(info) && unit != nullptr) {
                unit->Rotate(clockwise, true);
            }
        });

    // --- ending the turn and passing
    view.RegisterRpcWithInfo<>("RPC_RequestCombat", [this](const MessageInfo& info) {
        // The master test has to come first: RefusedRequest sends an answer, which other clients
        // must not do.
        if (!IsMasterClient() || RefusedRequest(info, nullptr, 0, CheckEndTurn())) {
            return;
        }
        // Drawing this moves the master's gameplay stream ahead of the other client's, which does
        // no harm because RPC_ApplyCombat reseeds both.
        const int seed =
            engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        SendApply("RPC_ApplyCombat", {seed});
    });
    view.RegisterRpcWithInfo<int>("RPC_ApplyCombat", [this](int seed, const MessageInfo& info) {
        if (AcceptApply(info)) {
            // Puts the streams back in step before combat draws from them. The cast maps a
            // negative seed to the same value on each client: -1 becomes 4294967295.
            engine::Random::InitState(static_cast<std::uint32_t>(seed));
            ApplyCombat();
        }
    });
    view.RegisterRpcWithInfo<>("RPC_RequestPass", [this](const MessageInfo& info) {
        if (!IsMasterClient() || RefusedRequest(info, nullptr, 0, CheckPass())) {
            return;
        }
        SendApply("RPC_ApplyPass", {});
    });
    view.RegisterRpcWithInfo<>("RPC_ApplyPass", [this](const MessageInfo& info) {
        if (AcceptApply(info)) {
            ApplyPass();
        }
    });

    // --- commanded-unit actions, extra draws, summons, a stuck combat and surrender
    RegisterCommandActionRpcs();
    RegisterDrawRpcs();
    RegisterSummonRpcs();
    view.RegisterRpcWithInfo<int>("RPC_ApplyCombatStateRecovery", [this](int seed, const MessageInfo& info) {
        if (AcceptApply(info)) {
            // Seeded like combat, so that random draws made while recovering agree between the
            // clients.
            engine::Random::InitState(static_cast<std::uint32_t>(seed));
            _combatStateWatchdog.Recover(*this);
        }
    });
    // The sender is the one who gives up: the call carries no side of its own.
    view.RegisterRpcWithInfo<>("RPC_Surrender", [this](const MessageInfo& info) { RPC_Surrender(info); });
    view.RegisterRpcWithInfo<int>("RPC_ApplySurrender", [this](int side, const MessageInfo& info) {
        // A side other than 0 or 1 is dropped, but only after AcceptApply has had its chance to
        // lower the flag.
        if (!AcceptApply(info) || (side != 0 && side != 1)) {
            return;
        }
        LoseOnline(side);
        // A second surrender apply may still reach LoseOnline, but the sequence that leaves the
        // room is started once.
        if (!_leavingRoom) {
            _leavingRoom = true;
            StartSequence(LeaveAfterDelay());
        }
    });
}

} // namespace Vesk::Gameplay
