#pragma once

// One game client's view of the room service: connection state, the lobby and
// its room list, the room with its players and master client, the local
// player's properties, remote calls of network views, network-created objects
// and synchronised scene loads. It runs as an engine service and handles what
// the server sent at the start of every frame.

#include "engine/core/EngineService.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/net/MessageReader.hpp"
#include "engine/net/NetTypes.hpp"
#include "engine/net/RoomCallbacks.hpp"
#include "engine/net/RoomLink.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::net {

class NetworkView;

class RoomClient final : public EngineService
{
public:
    explicit RoomClient(std::unique_ptr<RoomLink> link);
    ~RoomClient() override;

    // The room client of the current engine, or null.
    static RoomClient* Current();

    void OnFrameStage(FrameStage stage) override;
    // Handles every message the server has sent so far.
    void Pump();

    // --- connection and lobby
    void Connect(const std::string& userId = "");
    ClientState State() const { return _state; }
    ServerKind Server() const;
    bool IsConnected() const
    {
        return _state != ClientState::Disconnected && _state != ClientState::ConnectingToMaster;
    }
    bool InLobby() const { return _state == ClientState::InLobby; }
    bool InRoom() const { return _state == ClientState::InRoom; }
    void JoinLobby();
    const std::vector<RoomInfo>& RoomList() const { return _roomList; }

    // --- rooms
    void CreateRoom(const std::string& name, const RoomOptions& options);
    void JoinRoom(const std::string& name);
    void LeaveRoom();
    std::optional<RoomInfo> CurrentRoom() const;
    // The room's players in ascending actor number.
    std::vector<Player> PlayerList() const;
    const Player* FindPlayer(int actorNumber) const;
    const Player* MasterClient() const;
    const Player& LocalPlayer() const { return _local; }
    bool IsMasterClient() const { return InRoom() && _local.IsMasterClient; }
    void SetNickName(const std::string& name);
    // Merges properties into the local player's and publishes them to the room.
    void SetLocalPlayerProperties(const NetValue& properties);

    // When set, a scene load by the master client is followed by every client.
    bool AutomaticallySyncScene = false;
    // Master client only: loads a scene for the whole room.
    void LoadLevel(const std::string& scene);

    // --- views, remote calls, network objects
    void RegisterView(NetworkView& view);
    void UnregisterView(NetworkView& view);
    NetworkView* FindView(int viewId) const;
    void SendRpc(int viewId, const std::string& method, RpcTarget target, const NetArgs& args);
    // Network-created objects are built from prefabs registered under a name.
    void RegisterPrefab(const std::string& name, Prefab prefab);
    // Creates an object here and on every other client of the room, with the same view id.
    GameObject* Instantiate(const std::string& prefab, Vector2 position, float rotation, const NetArgs& data,
                            GameObject* parent = nullptr);
    // Destroys a network-created object here and on every other client.
    void Destroy(NetworkView& view);

    // --- callbacks
    void AddCallbackTarget(RoomCallbacks& target);
    void RemoveCallbackTarget(RoomCallbacks& target);

private:
    // Every handler checks the members it reads first: the server is not trusted either.
    void Handle(const NetValue& message);
    void HandleRoomList(const NetValue& message, MessageReader& read);
    void HandleRefusal(bool create, const NetValue& message, MessageReader& read);
    void HandleJoined(const NetValue& message, MessageReader& read);
    void HandlePlayerUpdate(const std::string& op, const NetValue& message, MessageReader& read);
    void HandleRpc(const NetValue& message, MessageReader& read);
    void HandleInstantiate(const NetValue& message, MessageReader& read);
    GameObject* Build(const std::string& prefab, int viewId, int owner, Vector2 position, float rotation,
                      const NetArgs& data, GameObject* parent);
    void ClearRoom();
    Player* MutablePlayer(int actor);
    static std::optional<Player> ReadPlayer(const NetValue& value, MessageReader& read);

    template <class F>
    void Notify(F&& call)
    {
        const std::vector<RoomCallbacks*> snapshot = _callbacks;
        for (RoomCallbacks* target : snapshot) {
            if (std::find(_callbacks.begin(), _callbacks.end(), target) != _callbacks.end()) {
                call(*target);
            }
        }
    }

    std::unique_ptr<RoomLink> _link;
    ClientState _state = ClientState::Disconnected;
    Player _local;
    std::string _roomName;
    int _roomMaxPlayers = 0;
    std::map<int, Player> _players;
    std::vector<RoomInfo> _roomList;
    std::map<int, Ref<NetworkView>> _views;
    std::map<std::string, Prefab> _prefabs;
    std::vector<RoomCallbacks*> _callbacks;
    int _nextViewSerial = 1;
};

} // namespace engine::net
