#include "engine/net/RoomServer.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine::net {
namespace {

// A client's network-created objects take view ids in its own block, so two
// clients can never create the same id.
constexpr int VIEW_IDS_PER_ACTOR = 1000;

bool IsString(const NetValue& message, const char* key)
{
    return message.contains(key) && message[key].is_string();
}

bool IsInteger(const NetValue& message, const char* key)
{
    return message.contains(key) && message[key].is_number_integer();
}

NetValue Error(const char* op, RoomError code, const std::string& text)
{
    return {{"op", op}, {"code", static_cast<int>(code)}, {"message", text}};
}

} // namespace

int RoomServer::AddClient(Outbox outbox)
{
    const int id = _nextConnection++;
    Client& client = _clients[id];
    client.Id = id;
    client.Send = std::move(outbox);
    return id;
}

void RoomServer::RemoveClient(int connection)
{
    auto found = _clients.find(connection);
    if (found == _clients.end()) {
        return;
    }
    LeaveRoom(found->second);
    _clients.erase(found);
}

void RoomServer::Malformed(const Client& client, const std::string& what)
{
    Log::Warning("[ROOM] Ignored a malformed message from connection " + std::to_string(client.Id) + ": " +
                 what);
}

void RoomServer::Receive(int connection, const NetValue& message)
{
    auto found = _clients.find(connection);
    if (found == _clients.end()) {
        return;
    }
    Client& client = found->second;
    if (!message.is_object() || !IsString(message, "op")) {
        Malformed(client, "no operation");
        return;
    }
    const std::string op = message["op"];
    if (op == "hello") {
        Hello(client, message);
        return;
    }
    if (!client.Connected) {
        Malformed(client, op + " before hello");
        return;
    }
    if (op == "joinLobby") {
        client.InLobby = true;
        client.Send({{"op", "lobby"}});
        SendRoomList();
    } else if (op == "create") {
        CreateRoom(client, message);
    } else if (op == "join") {
        if (!IsString(message, "room")) {
            Malformed(client, "join without a room name");
            return;
        }
        JoinRoom(client, message["room"], false);
    } else if (op == "leave") {
        LeaveRoom(client);
    } else if (op == "props") {
        SetProperties(client, message);
    } else if (op == "nick") {
        SetNickName(client, message);
    } else if (op == "rpc") {
        RouteRpc(client, message);
    } else if (op == "instantiate") {
        Instantiate(client, message);
    } else if (op == "destroy") {
        DestroyObject(client, message);
    } else if (op == "load") {
        LoadScene(client, message);
    } else {
        Malformed(client, "unknown operation " + op);
    }
}

void RoomServer::Hello(Client& client, const NetValue& message)
{
    client.Connected = true;
    client.NickName = IsString(message, "nick") ? message["nick"].get<std::string>() : "";
    client.UserId = IsString(message, "userId") && !message["userId"].get<std::string>().empty()
                        ? message["userId"].get<std::string>()
                        : "user-" + std::to_string(client.Id);
    client.Send({{"op", "connected"}, {"userId", client.UserId}});
}

void RoomServer::CreateRoom(Client& client, const NetValue& message)
{
    if (!IsString(message, "room") || message["room"].get<std::string>().empty()) {
        client.Send(Error("createFailed", RoomError::InvalidRequest, "A room needs a name"));
        return;
    }
    if (!client.Room.empty()) {
        client.Send(Error("createFailed", RoomError::InvalidRequest, "Already in a room"));
        return;
    }
    const std::string name = message["room"];
    if (_rooms.count(name) != 0) {
        client.Send(
            Error("createFailed", RoomError::RoomAlreadyExists, "A room with this name already exists"));
        return;
    }
    Room room;
    room.Name = name;
    if (message.contains("options") && message["options"].is_object()) {
        const NetValue& options = message["options"];
        room.Options.MaxPlayers = std::clamp(options.value("maxPlayers", 2), 1, 16);
        room.Options.IsVisible = options.value("visible", true);
        room.Options.IsOpen = options.value("open", true);
        room.Options.PublishUserId = options.value("publishUserId", true);
    }
    _rooms.emplace(name, room);
    JoinRoom(client, name, true);
}

NetValue RoomServer::Describe(const Client& client, const Room& room) const
{
    return {{"actor", client.Actor},
            {"nick", client.NickName},
            {"userId", room.Options.PublishUserId ? client.UserId : ""},
            {"props", client.Properties},
            {"master", client.Actor == room.MasterActor}};
}

void RoomServer::JoinRoom(Client& client, const std::string& name, bool created)
{
    auto found = _rooms.find(name);
    if (!client.Room.empty()) {
        client.Send(Error("joinFailed", RoomError::InvalidRequest, "Already in a room"));
        return;
    }
    if (found == _rooms.end()) {
        client.Send(Error("joinFailed", RoomError::RoomDoesNotExist, "The room does not exist"));
        return;
    }
    Room& room = found->second;
    if (!room.Options.IsOpen) {
        client.Send(Error("joinFailed", RoomError::RoomClosed, "The room is closed"));
        return;
    }
    if (static_cast<int>(room.Members.size()) >= room.Options.MaxPlayers) {
        client.Send(Error("joinFailed", RoomError::RoomFull, "The room is full"));
        return;
    }
    client.Room = name;
    client.InLobby = false;
    client.Actor = room.NextActor++;
    client.Properties = NetValue::object();
    if (room.Members.empty()) {
        room.MasterActor = client.Actor;
    }
    room.Members.push_back(client.Id);

    if (created) {
        client.Send({{"op", "created"}});
    }
    NetValue players = NetValue::array();
    for (int member : room.Members) {
        players.push_back(Describe(_clients[member], room));
    }
    client.Send({{"op", "joined"},
                 {"room", name},
                 {"maxPlayers", room.Options.MaxPlayers},
                 {"actor", client.Actor},
                 {"master", room.MasterActor},
                 {"players", players}});
    SendToRoom(room, {{"op", "playerEntered"}, {"player", Describe(client, room)}}, client.Id);
    SendRoomList();
}

void RoomServer::LeaveRoom(Client& client)
{
    Room* room = RoomOf(client);
    if (room == nullptr) {
        return;
    }
    const int actor = client.Actor;
    std::erase(room->Members, client.Id);
    client.Room.clear();
    client.Actor = 0;
    client.Properties = NetValue::object();
    client.Send({{"op", "left"}});

    if (room->Members.empty()) {
        _rooms.erase(room->Name);
    } else {
        SendToRoom(*room, {{"op", "playerLeft"}, {"actor", actor}});
        if (room->MasterActor == actor) {
            int lowest = 0;
            for (int member : room->Members) {
                const int other = _clients[member].Actor;
                lowest = lowest == 0 ? other : std::min(lowest, other);
            }
            room->MasterActor = lowest;
            SendToRoom(*room, {{"op", "masterSwitched"}, {"actor", lowest}});
        }
    }
    SendRoomList();
}

void RoomServer::SetProperties(Client& client, const NetValue& message)
{
    Room* room = RoomOf(client);
    if (room == nullptr || !message.contains("props") || !message["props"].is_object()) {
        Malformed(client, "properties outside a room or not an object");
        return;
    }
    // A client sets only its own properties: the actor comes from the connection.
    client.Properties.update(message["props"]);
    SendToRoom(*room, {{"op", "props"}, {"actor", client.Actor}, {"props", message["props"]}});
}

void RoomServer::SetNickName(Client& client, const NetValue& message)
{
    if (!IsString(message, "nick")) {
        Malformed(client, "nickname is not a string");
        return;
    }
    client.NickName = message["nick"];
    if (Room* room = RoomOf(client)) {
        SendToRoom(*room, {{"op", "nick"}, {"actor", client.Actor}, {"nick", client.NickName}});
    }
}

void RoomServer::RouteRpc(Client& client, const NetValue& message)
{
    Room* room = RoomOf(client);
    if (room == nullptr || !IsInteger(message, "view") || !IsString(message, "method") ||
        !IsString(message, "target") || !message.contains("args") || !message["args"].is_array()) {
        Malformed(client, "remote call outside a room or without view, method, target and args");
        return;
    }
    const NetValue out = {{"op", "rpc"},
                          {"view", message["view"]},
                          {"method", message["method"]},
                          {"args", message["args"]},
                          {"sender", client.Actor}};
    const std::string target = message["target"];
    if (target == "master") {
        if (Client* master = ByActor(*room, room->MasterActor)) {
            master->Send(out);
        }
    } else if (target == "all") {
        SendToRoom(*room, out);
    } else if (target == "others") {
        SendToRoom(*room, out, client.Id);
    } else {
        Malformed(client, "unknown remote call target " + target);
    }
}

void RoomServer::Instantiate(Client& client, const NetValue& message)
{
    Room* room = RoomOf(client);
    if (room == nullptr || !IsString(message, "prefab") || !IsInteger(message, "view")) {
        Malformed(client, "instantiate outside a room or without prefab and view");
        return;
    }
    const int view = message["view"];
    if (view / VIEW_IDS_PER_ACTOR != client.Actor || room->Views.count(view) != 0) {
        Malformed(client, "view id " + std::to_string(view) + " is not free for actor " +
                              std::to_string(client.Actor));
        return;
    }
    room->Views.insert(view);
    NetValue out = message;
    out["owner"] = client.Actor;
    SendToRoom(*room, out, client.Id);
}

void RoomServer::DestroyObject(Client& client, const NetValue& message)
{
    Room* room = RoomOf(client);
    if (room == nullptr || !IsInteger(message, "view")) {
        Malformed(client, "destroy outside a room or without a view");
        return;
    }
    const int view = message["view"];
    const bool owns = view / VIEW_IDS_PER_ACTOR == client.Actor;
    if (room->Views.count(view) == 0 || (!owns && client.Actor != room->MasterActor)) {
        Malformed(client, "view id " + std::to_string(view) + " may not be destroyed by actor " +
                              std::to_string(client.Actor));
        return;
    }
    room->Views.erase(view);
    SendToRoom(*room, {{"op", "destroy"}, {"view", view}}, client.Id);
}

void RoomServer::LoadScene(Client& client, const NetValue& message)
{
    Room* room = RoomOf(client);
    if (room == nullptr || !IsString(message, "scene") || client.Actor != room->MasterActor) {
        Malformed(client, "only the master client of a room loads scenes for it");
        return;
    }
    room->Views.clear();
    SendToRoom(*room, {{"op", "load"}, {"scene", message["scene"]}});
}

void RoomServer::SendToRoom(const Room& room, const NetValue& message, int exceptConnection)
{
    const std::vector<int> members = room.Members;
    for (int member : members) {
        if (member != exceptConnection) {
            _clients[member].Send(message);
        }
    }
}

std::vector<RoomInfo> RoomServer::Rooms() const
{
    std::vector<RoomInfo> rooms;
    for (const auto& [name, room] : _rooms) {
        if (room.Options.IsVisible) {
            rooms.push_back({name, static_cast<int>(room.Members.size()), room.Options.MaxPlayers,
                             room.Options.IsOpen, room.Options.IsVisible});
        }
    }
    return rooms;
}

void RoomServer::SendRoomList()
{
    NetValue rooms = NetValue::array();
    for (const RoomInfo& room : Rooms()) {
        rooms.push_back({{"name", room.Name},
                         {"players", room.PlayerCount},
                         {"max", room.MaxPlayers},
                         {"open", room.IsOpen}});
    }
    for (auto& [id, client] : _clients) {
        if (client.InLobby) {
            client.Send({{"op", "roomList"}, {"rooms", rooms}});
        }
    }
}

RoomServer::Room* RoomServer::RoomOf(const Client& client)
{
    if (client.Room.empty()) {
        return nullptr;
    }
    auto found = _rooms.find(client.Room);
    return found == _rooms.end() ? nullptr : &found->second;
}

RoomServer::Client* RoomServer::ByActor(const Room& room, int actor)
{
    for (int member : room.Members) {
        if (_clients[member].Actor == actor) {
            return &_clients[member];
        }
    }
    return nullptr;
}

} // namespace engine::net
