#include "engine/net/RoomClient.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/NetworkView.hpp"

#include <algorithm>

namespace engine::net {
namespace {

constexpr int VIEW_IDS_PER_ACTOR = 1000;

const char* TargetName(RpcTarget target)
{
    switch (target) {
    case RpcTarget::MasterClient:
        return "master";
    case RpcTarget::All:
        return "all";
    case RpcTarget::Others:
        return "others";
    }
    return "all";
}

} // namespace

RoomClient::RoomClient(std::unique_ptr<RoomLink> link) : _link(std::move(link))
{}

RoomClient::~RoomClient() = default;

RoomClient* RoomClient::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetService<RoomClient>() : nullptr;
}

void RoomClient::OnFrameStage(FrameStage stage)
{
    if (stage == FrameStage::Input) {
        Pump();
    }
}

void RoomClient::Pump()
{
    if (!_link) {
        return;
    }
    for (const NetValue& message : _link->Receive()) {
        Handle(message);
    }
    if (!_link->IsOpen() && _state != ClientState::Disconnected) {
        ClearRoom();
        _state = ClientState::Disconnected;
        Notify([](RoomCallbacks& target) { target.OnDisconnected(); });
    }
}

ServerKind RoomClient::Server() const
{
    switch (_state) {
    case ClientState::Disconnected:
    case ClientState::ConnectingToMaster:
        return ServerKind::None;
    case ClientState::InRoom:
    case ClientState::Leaving:
        return ServerKind::GameServer;
    default:
        return ServerKind::MasterServer;
    }
}

void RoomClient::Connect(const std::string& userId)
{
    if (_state != ClientState::Disconnected || !_link || !_link->IsOpen()) {
        return;
    }
    _state = ClientState::ConnectingToMaster;
    _link->Send({{"op", "hello"}, {"nick", _local.NickName}, {"userId", userId}});
}

void RoomClient::JoinLobby()
{
    if (_state != ClientState::ConnectedToMaster) {
        Log::Warning("[ROOM] JoinLobby needs a connection to the master server");
        return;
    }
    _state = ClientState::JoiningLobby;
    _link->Send({{"op", "joinLobby"}});
}

void RoomClient::CreateRoom(const std::string& name, const RoomOptions& options)
{
    if (_state != ClientState::ConnectedToMaster && _state != ClientState::InLobby) {
        Log::Warning("[ROOM] CreateRoom needs a connection to the master server");
        return;
    }
    _state = ClientState::Joining;
    _link->Send({{"op", "create"},
                 {"room", name},
                 {"options",
                  {{"maxPlayers", options.MaxPlayers},
                   {"visible", options.IsVisible},
                   {"open", options.IsOpen},
                   {"publishUserId", options.PublishUserId}}}});
}

void RoomClient::JoinRoom(const std::string& name)
{
    if (_state != ClientState::ConnectedToMaster && _state != ClientState::InLobby) {
        Log::Warning("[ROOM] JoinRoom needs a connection to the master server");
        return;
    }
    _state = ClientState::Joining;
    _link->Send({{"op", "join"}, {"room", name}});
}

void RoomClient::LeaveRoom()
{
    if (_state != ClientState::InRoom) {
        return;
    }
    _state = ClientState::Leaving;
    _link->Send({{"op", "leave"}});
}

std::optional<RoomInfo> RoomClient::CurrentRoom() const
{
    if (!InRoom()) {
        return std::nullopt;
    }
    return RoomInfo{_roomName, static_cast<int>(_players.size()), _roomMaxPlayers, true, true};
}

std::vector<Player> RoomClient::PlayerList() const
{
    std::vector<Player> players;
    for (const auto& [actor, player] : _players) {
        players.push_back(player);
    }
    return players;
}

const Player* RoomClient::FindPlayer(int actorNumber) const
{
    auto found = _players.find(actorNumber);
    return found == _players.end() ? nullptr : &found->second;
}

Player* RoomClient::MutablePlayer(int actor)
{
    auto found = _players.find(actor);
    return found == _players.end() ? nullptr : &found->second;
}

const Player* RoomClient::MasterClient() const
{
    for (const auto& [actor, player] : _players) {
        if (player.IsMasterClient) {
            return &player;
        }
    }
    return nullptr;
}

void RoomClient::SetNickName(const std::string& name)
{
    _local.NickName = name;
    if (IsConnected() && _link) {
        _link->Send({{"op", "nick"}, {"nick", name}});
    }
}

void RoomClient::SetLocalPlayerProperties(const NetValue& properties)
{
    if (!InRoom() || !properties.is_object()) {
        Log::Warning("[ROOM] Player properties can be set only in a room");
        return;
    }
    _link->Send({{"op", "props"}, {"props", properties}});
}

void RoomClient::LoadLevel(const std::string& scene)
{
    if (!IsMasterClient()) {
        Log::Warning("[ROOM] Only the master client loads a scene for the room");
        return;
    }
    _link->Send({{"op", "load"}, {"scene", scene}});
}

void RoomClient::RegisterView(NetworkView& view)
{
    if (view.GetViewID() <= 0) {
        return;
    }
    auto& slot = _views[view.GetViewID()];
    if (slot && slot.Get() != &view) {
        Log::Warning("[ROOM] View id " + std::to_string(view.GetViewID()) +
                     " is taken; the newer view replaces it");
    }
    slot = Ref<NetworkView>(view);
}

void RoomClient::UnregisterView(NetworkView& view)
{
    auto found = _views.find(view.GetViewID());
    if (found != _views.end() && found->second.Unchecked() == &view) {
        _views.erase(found);
    }
}

NetworkView* RoomClient::FindView(int viewId) const
{
    auto found = _views.find(viewId);
    return found == _views.end() ? nullptr : found->second.Get();
}

void RoomClient::SendRpc(int viewId, const std::string& method, RpcTarget target, const NetArgs& args)
{
    if (!InRoom()) {
        Log::Warning("[ROOM] Remote call \"" + method + "\" not sent: not in a room");
        return;
    }
    _link->Send({{"op", "rpc"},
                 {"view", viewId},
                 {"method", method},
                 {"target", TargetName(target)},
                 {"args", args}});
}

void RoomClient::RegisterPrefab(const std::string& name, Prefab prefab)
{
    _prefabs[name] = std::move(prefab);
}

GameObject* RoomClient::Build(const std::string& prefab, int viewId, int owner, Vector2 position,
                              float rotation, const NetArgs& data, GameObject* parent)
{
    auto found = _prefabs.find(prefab);
    if (found == _prefabs.end()) {
        Log::Error("[ROOM] No network prefab is registered as \"" + prefab + "\"");
        return nullptr;
    }
    // The view's id, owner and data are set before anything on the object wakes.
    Engine& engine = Engine::Current();
    engine.BeginConstruction();
    const Prefab& template_ = found->second;
    GameObject& object = GameObject::Create(template_.GetName(), parent);
    object.SetPosition(position);
    object.SetRotation(rotation);
    template_.Build(object);
    NetworkView* view = object.GetComponent<NetworkView>();
    if (view == nullptr) {
        view = &object.AddComponent<NetworkView>();
    }
    view->SetViewID(viewId);
    view->SetOwnerActorNumber(owner);
    view->SetInstantiationData(data);
    engine.EndConstruction();
    return object.IsAlive() ? &object : nullptr;
}

GameObject* RoomClient::Instantiate(const std::string& prefab, Vector2 position, float rotation,
                                    const NetArgs& data, GameObject* parent)
{
    if (!InRoom()) {
        Log::Error("[ROOM] Network objects can be created only in a room");
        return nullptr;
    }
    const int viewId = _local.ActorNumber * VIEW_IDS_PER_ACTOR + _nextViewSerial++;
    GameObject* object = Build(prefab, viewId, _local.ActorNumber, position, rotation, data, parent);
    if (object != nullptr) {
        _link->Send({{"op", "instantiate"},
                     {"prefab", prefab},
                     {"view", viewId},
                     {"pos", {position.x, position.y}},
                     {"rot", rotation},
                     {"data", data}});
    }
    return object;
}

void RoomClient::Destroy(NetworkView& view)
{
    if (InRoom()) {
        _link->Send({{"op", "destroy"}, {"view", view.GetViewID()}});
    }
    Engine::Current().Destroy(view.GetGameObject());
}

void RoomClient::AddCallbackTarget(RoomCallbacks& target)
{
    if (std::find(_callbacks.begin(), _callbacks.end(), &target) == _callbacks.end()) {
        _callbacks.push_back(&target);
    }
}

void RoomClient::RemoveCallbackTarget(RoomCallbacks& target)
{
    std::erase(_callbacks, &target);
}

Player RoomClient::ReadPlayer(const NetValue& value)
{
    Player player;
    player.ActorNumber = value.value("actor", 0);
    player.NickName = value.value("nick", std::string());
    player.UserId = value.value("userId", std::string());
    player.IsMasterClient = value.value("master", false);
    if (value.contains("props") && value["props"].is_object()) {
        player.Properties = value["props"];
    }
    return player;
}

void RoomClient::ClearRoom()
{
    _players.clear();
    _roomName.clear();
    _roomMaxPlayers = 0;
    _local.ActorNumber = 0;
    _local.IsMasterClient = false;
    _local.Properties = NetValue::object();
}

void RoomClient::HandleJoined(const NetValue& message)
{
    _state = ClientState::InRoom;
    _roomName = message.value("room", std::string());
    _roomMaxPlayers = message.value("maxPlayers", 0);
    _local.ActorNumber = message.value("actor", 0);
    _players.clear();
    if (message.contains("players") && message["players"].is_array()) {
        for (const NetValue& entry : message["players"]) {
            Player player = ReadPlayer(entry);
            player.IsLocal = player.ActorNumber == _local.ActorNumber;
            _players[player.ActorNumber] = player;
        }
    }
    if (const Player* self = FindPlayer(_local.ActorNumber)) {
        _local = *self;
    }
    _nextViewSerial = 1;
    Notify([](RoomCallbacks& target) { target.OnJoinedRoom(); });
}

void RoomClient::HandleRpc(const NetValue& message)
{
    const int viewId = message.value("view", 0);
    const std::string method = message.value("method", std::string());
    NetworkView* view = FindView(viewId);
    if (view == nullptr) {
        Log::Error("[ROOM] Received remote call \"" + method + "\" for view " + std::to_string(viewId) +
                   ", which does not exist here");
        return;
    }
    MessageInfo info;
    const int sender = message.value("sender", 0);
    if (const Player* player = FindPlayer(sender)) {
        info.Sender = *player;
    } else {
        info.Sender.ActorNumber = sender;
    }
    NetArgs args;
    if (message.contains("args") && message["args"].is_array()) {
        args.assign(message["args"].begin(), message["args"].end());
    }
    if (!view->Deliver(method, args, info)) {
        Log::Error("[ROOM] Remote call \"" + method + "\" with these parameters is not a method of view " +
                   std::to_string(viewId));
    }
}

void RoomClient::HandleInstantiate(const NetValue& message)
{
    Vector2 position;
    if (message.contains("pos") && message["pos"].is_array() && message["pos"].size() == 2 &&
        message["pos"][0].is_number() && message["pos"][1].is_number()) {
        position = {message["pos"][0].get<float>(), message["pos"][1].get<float>()};
    }
    NetArgs data;
    if (message.contains("data") && message["data"].is_array()) {
        data.assign(message["data"].begin(), message["data"].end());
    }
    const float rotation =
        message.contains("rot") && message["rot"].is_number() ? message["rot"].get<float>() : 0.0f;
    Build(message.value("prefab", std::string()), message.value("view", 0), message.value("owner", 0),
          position, rotation, data, nullptr);
}

void RoomClient::Handle(const NetValue& message)
{
    if (!message.is_object() || !message.contains("op") || !message["op"].is_string()) {
        Log::Warning("[ROOM] Ignored a malformed message from the server");
        return;
    }
    const std::string op = message["op"];
    if (op == "connected") {
        _state = ClientState::ConnectedToMaster;
        _local.UserId = message.value("userId", std::string());
        Notify([](RoomCallbacks& target) { target.OnConnectedToMaster(); });
    } else if (op == "lobby") {
        _state = ClientState::InLobby;
        Notify([](RoomCallbacks& target) { target.OnJoinedLobby(); });
    } else if (op == "roomList") {
        _roomList.clear();
        for (const NetValue& room : message.value("rooms", NetValue::array())) {
            _roomList.push_back({room.value("name", std::string()), room.value("players", 0),
                                 room.value("max", 0), room.value("open", true), true});
        }
        const auto rooms = _roomList;
        Notify([&rooms](RoomCallbacks& target) { target.OnRoomListUpdate(rooms); });
    } else if (op == "created") {
        Notify([](RoomCallbacks& target) { target.OnCreatedRoom(); });
    } else if (op == "createFailed" || op == "joinFailed") {
        _state = ClientState::ConnectedToMaster;
        const int code = message.value("code", 0);
        const std::string text = message.value("message", std::string());
        if (op == "createFailed") {
            Notify([&](RoomCallbacks& target) { target.OnCreateRoomFailed(code, text); });
        } else {
            Notify([&](RoomCallbacks& target) { target.OnJoinRoomFailed(code, text); });
        }
    } else if (op == "joined") {
        HandleJoined(message);
    } else if (op == "left") {
        ClearRoom();
        _state = ClientState::ConnectedToMaster;
        Notify([](RoomCallbacks& target) { target.OnLeftRoom(); });
    } else if (op == "playerEntered") {
        Player player = ReadPlayer(message.value("player", NetValue::object()));
        _players[player.ActorNumber] = player;
        Notify([&player](RoomCallbacks& target) { target.OnPlayerEnteredRoom(player); });
    } else if (op == "playerLeft") {
        auto found = _players.find(message.value("actor", 0));
        if (found != _players.end()) {
            const Player player = found->second;
            _players.erase(found);
            Notify([&player](RoomCallbacks& target) { target.OnPlayerLeftRoom(player); });
        }
    } else if (op == "masterSwitched") {
        const int actor = message.value("actor", 0);
        for (auto& [number, player] : _players) {
            player.IsMasterClient = number == actor;
        }
        _local.IsMasterClient = _local.ActorNumber == actor;
        if (const Player* master = FindPlayer(actor)) {
            const Player copy = *master;
            Notify([&copy](RoomCallbacks& target) { target.OnMasterClientSwitched(copy); });
        }
    } else if (op == "props") {
        Player* player = MutablePlayer(message.value("actor", 0));
        const NetValue changed = message.value("props", NetValue::object());
        if (player != nullptr && changed.is_object()) {
            player->Properties.update(changed);
            if (player->ActorNumber == _local.ActorNumber) {
                _local.Properties = player->Properties;
            }
            const Player copy = *player;
            Notify([&](RoomCallbacks& target) { target.OnPlayerPropertiesUpdate(copy, changed); });
        }
    } else if (op == "nick") {
        if (Player* player = MutablePlayer(message.value("actor", 0))) {
            player->NickName = message.value("nick", std::string());
        }
    } else if (op == "rpc") {
        HandleRpc(message);
    } else if (op == "instantiate") {
        HandleInstantiate(message);
    } else if (op == "destroy") {
        if (NetworkView* view = FindView(message.value("view", 0))) {
            Engine::Current().Destroy(view->GetGameObject());
        }
    } else if (op == "load") {
        if (AutomaticallySyncScene) {
            Engine::Current().LoadScene(message.value("scene", std::string()));
        }
    } else {
        Log::Warning("[ROOM] Ignored an unknown message from the server: " + op);
    }
}

} // namespace engine::net
