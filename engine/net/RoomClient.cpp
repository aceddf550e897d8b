#include "engine/net/RoomClient.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/NetworkView.hpp"

#include <algorithm>
#include <limits>

namespace engine::net {
namespace {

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

std::optional<Player> RoomClient::ReadPlayer(const NetValue& value, MessageReader& read)
{
    const auto actor = read.Int(value, "actor", 1, MAX_INT);
    const auto nick = read.Text(value, "nick");
    const auto userId = read.Text(value, "userId");
    const auto master = read.Bool(value, "master");
    const NetValue& props = read.Object(value, "props");
    if (!read.Ok()) {
        return std::nullopt;
    }
    return Player{*actor, *nick, *userId, *master, false, props};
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

void RoomClient::HandleRoomList(const NetValue& message, MessageReader& read)
{
    std::vector<RoomInfo> rooms;
    for (const NetValue& entry : read.Array(message, "rooms")) {
        const auto name = read.Text(entry, "name");
        const auto players = read.Int(entry, "players", 0, MAX_ROOM_PLAYERS);
        const auto max = read.Int(entry, "max", 1, MAX_ROOM_PLAYERS);
        const auto open = read.Bool(entry, "open");
        if (!read.Ok()) {
            return;
        }
        rooms.push_back({*name, *players, *max, *open, true});
    }
    if (!read.Ok()) {
        return;
    }
    _roomList = rooms;
    Notify([&rooms](RoomCallbacks& target) { target.OnRoomListUpdate(rooms); });
}

void RoomClient::HandleRefusal(bool create, const NetValue& message, MessageReader& read)
{
    const auto code = read.Int(message, "code", std::numeric_limits<int>::min(), MAX_INT);
    const auto text = read.Text(message, "message");
    if (!read.Ok()) {
        return;
    }
    _state = ClientState::ConnectedToMaster;
    if (create) {
        Notify([&](RoomCallbacks& target) { target.OnCreateRoomFailed(*code, *text); });
    } else {
        Notify([&](RoomCallbacks& target) { target.OnJoinRoomFailed(*code, *text); });
    }
}

void RoomClient::HandleJoined(const NetValue& message, MessageReader& read)
{
    const auto room = read.Text(message, "room");
    const auto maxPlayers = read.Int(message, "maxPlayers", 1, MAX_ROOM_PLAYERS);
    const auto actor = read.Int(message, "actor", 1, MAX_INT);
    std::map<int, Player> players;
    for (const NetValue& entry : read.Array(message, "players")) {
        if (auto player = ReadPlayer(entry, read)) {
            players[player->ActorNumber] = *player;
        }
    }
    if (!read.Ok()) {
        return;
    }
    _state = ClientState::InRoom;
    _roomName = *room;
    _roomMaxPlayers = *maxPlayers;
    _local.ActorNumber = *actor;
    _players = players;
    if (Player* self = MutablePlayer(*actor)) {
        self->IsLocal = true;
        _local = *self;
    }
    _nextViewSerial = 1;
    Notify([](RoomCallbacks& target) { target.OnJoinedRoom(); });
}

void RoomClient::HandlePlayerUpdate(const std::string& op, const NetValue& message, MessageReader& read)
{
    const auto actor = read.Int(message, "actor", 1, MAX_INT);
    if (op == "playerLeft") {
        auto found = actor ? _players.find(*actor) : _players.end();
        if (found != _players.end()) {
            const Player player = found->second;
            _players.erase(found);
            Notify([&player](RoomCallbacks& target) { target.OnPlayerLeftRoom(player); });
        }
    } else if (op == "masterSwitched") {
        if (!actor) {
            return;
        }
        for (auto& [number, player] : _players) {
            player.IsMasterClient = number == *actor;
        }
        _local.IsMasterClient = _local.ActorNumber == *actor;
        if (const Player* master = FindPlayer(*actor)) {
            const Player copy = *master;
            Notify([&copy](RoomCallbacks& target) { target.OnMasterClientSwitched(copy); });
        }
    } else if (op == "props") {
        const NetValue& changed = read.Object(message, "props");
        Player* player = actor ? MutablePlayer(*actor) : nullptr;
        if (player == nullptr || !read.Ok()) {
            return;
        }
        player->Properties.update(changed);
        if (player->ActorNumber == _local.ActorNumber) {
            _local.Properties = player->Properties;
        }
        const Player copy = *player;
        Notify([&](RoomCallbacks& target) { target.OnPlayerPropertiesUpdate(copy, changed); });
    } else {
        const auto nick = read.Text(message, "nick");
        Player* player = actor ? MutablePlayer(*actor) : nullptr;
        if (player != nullptr && nick) {
            player->NickName = *nick;
        }
    }
}

void RoomClient::HandleRpc(const NetValue& message, MessageReader& read)
{
    const auto viewId = read.Int(message, "view", 1, MAX_INT);
    const auto method = read.Text(message, "method");
    const NetValue& values = read.Array(message, "args");
    const auto sender = read.Int(message, "sender", 1, MAX_INT);
    if (!read.Ok()) {
        return;
    }
    NetworkView* view = FindView(*viewId);
    if (view == nullptr) {
        Log::Error("[ROOM] Received remote call \"" + *method + "\" for view " + std::to_string(*viewId) +
                   ", which does not exist here");
        return;
    }
    MessageInfo info;
    if (const Player* player = FindPlayer(*sender)) {
        info.Sender = *player;
    } else {
        info.Sender.ActorNumber = *sender;
    }
    const NetArgs args(values.begin(), values.end());
    if (!view->Deliver(*method, args, info)) {
        Log::Error("[ROOM] Remote call \"" + *method + "\" with these parameters is not a method of view " +
                   std::to_string(*viewId));
    }
}

void RoomClient::HandleInstantiate(const NetValue& message, MessageReader& read)
{
    const auto prefab = read.Text(message, "prefab");
    const auto viewId = read.Int(message, "view", 1, MAX_INT);
    const auto owner = read.Int(message, "owner", 1, MAX_INT);
    const auto position = read.Position(message, "pos");
    const auto rotation = read.Float(message, "rot");
    const NetValue& data = read.Array(message, "data");
    if (viewId && owner && *viewId / VIEW_IDS_PER_ACTOR != *owner) {
        // Outside its owner's block the id could take over a scene object's view.
        read.Reject("view id " + std::to_string(*viewId) + " is not in the block of actor " +
                    std::to_string(*owner));
    }
    if (!read.Ok()) {
        return;
    }
    Build(*prefab, *viewId, *owner, *position, *rotation, NetArgs(data.begin(), data.end()), nullptr);
}

void RoomClient::Handle(const NetValue& message)
{
    MessageReader read("the server");
    const auto op = read.Text(message, "op");
    if (!op) {
        return;
    }
    if (*op == "connected") {
        if (const auto userId = read.Text(message, "userId")) {
            _state = ClientState::ConnectedToMaster;
            _local.UserId = *userId;
            Notify([](RoomCallbacks& target) { target.OnConnectedToMaster(); });
        }
    } else if (*op == "lobby") {
        _state = ClientState::InLobby;
        Notify([](RoomCallbacks& target) { target.OnJoinedLobby(); });
    } else if (*op == "roomList") {
        HandleRoomList(message, read);
    } else if (*op == "created") {
        Notify([](RoomCallbacks& target) { target.OnCreatedRoom(); });
    } else if (*op == "createFailed" || *op == "joinFailed") {
        HandleRefusal(*op == "createFailed", message, read);
    } else if (*op == "joined") {
        HandleJoined(message, read);
    } else if (*op == "left") {
        ClearRoom();
        _state = ClientState::ConnectedToMaster;
        Notify([](RoomCallbacks& target) { target.OnLeftRoom(); });
    } else if (*op == "playerEntered") {
        if (const auto player = ReadPlayer(read.Object(message, "player"), read)) {
            _players[player->ActorNumber] = *player;
            Notify([&player](RoomCallbacks& target) { target.OnPlayerEnteredRoom(*player); });
        }
    } else if (*op == "playerLeft" || *op == "masterSwitched" || *op == "props" || *op == "nick") {
        HandlePlayerUpdate(*op, message, read);
    } else if (*op == "rpc") {
        HandleRpc(message, read);
    } else if (*op == "instantiate") {
        HandleInstantiate(message, read);
    } else if (*op == "destroy") {
        const auto viewId = read.Int(message, "view", 1, MAX_INT);
        if (NetworkView* view = viewId ? FindView(*viewId) : nullptr) {
            Engine::Current().Destroy(view->GetGameObject());
        }
    } else if (*op == "load") {
        const auto scene = read.Text(message, "scene");
        if (scene && AutomaticallySyncScene) {
            Engine::Current().LoadScene(*scene);
        }
    } else {
        Log::Warning("[ROOM] Ignored an unknown message from the server: " + *op);
    }
}

} // namespace engine::net
