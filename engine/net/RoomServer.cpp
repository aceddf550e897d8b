#include "engine/net/RoomServer.hpp"

#include <algorithm>

namespace engine::net {
namespace {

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

void RoomServer::Receive(int connection, const NetValue& message)
{
    auto found = _clients.find(connection);
    if (found == _clients.end()) {
        return;
    }
    Client& client = found->second;
    MessageReader read("connection " + std::to_string(client.Id));
    const std::optional<std::string> op = read.Text(message, "op");
    if (!op) {
        return;
    }
    if (*op == "hello") {
        Hello(client, message, read);
        return;
    }
    if (!client.Connected) {
        read.Reject(*op + " before hello");
        return;
    }
    using Handler = void (RoomServer::*)(Client&, const NetValue&, MessageReader&);
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {"joinLobby", &RoomServer::JoinLobby},   {"create", &RoomServer::CreateRoom},
        {"join", &RoomServer::JoinRequest},      {"leave", &RoomServer::LeaveRequest},
        {"props", &RoomServer::SetProperties},   {"nick", &RoomServer::SetNickName},
        {"rpc", &RoomServer::RouteRpc},          {"instantiate", &RoomServer::Instantiate},
        {"destroy", &RoomServer::DestroyObject}, {"load", &RoomServer::LoadScene}};
    const auto handler = handlers.find(*op);
    if (handler == handlers.end()) {
        read.Reject("unknown operation " + *op);
        return;
    }
    (this->*handler->second)(client, message, read);
}

void RoomServer::Hello(Client& client, const NetValue& message, MessageReader& read)
{
    const auto nick = read.Text(message, "nick", "");
    const auto userId = read.Text(message, "userId", "");
    if (!read.Ok()) {
        return;
    }
    client.Connected = true;
    client.NickName = *nick;
    client.UserId = userId->empty() ? "user-" + std::to_string(client.Id) : *userId;
    client.Send({{"op", "connected"}, {"userId", client.UserId}});
}

void RoomServer::JoinLobby(Client& client, const NetValue&, MessageReader&)
{
    client.InLobby = true;
    client.Send({{"op", "lobby"}});
    SendRoomList();
}

void RoomServer::JoinRequest(Client& client, const NetValue& message, MessageReader& read)
{
    if (const auto room = read.Text(message, "room")) {
        JoinRoom(client, *room, false);
    }
}

void RoomServer::LeaveRequest(Client& client, const NetValue&, MessageReader&)
{
    LeaveRoom(client);
}

void RoomServer::CreateRoom(Client& client, const NetValue& message, MessageReader& read)
{
    const auto name = read.Text(message, "room");
    const NetValue& options = read.Object(message, "options", true);
    const auto maxPlayers = read.Int(options, "maxPlayers", 1, MAX_ROOM_PLAYERS, 2);
    const auto visible = read.Bool(options, "visible", true);
    const auto open = read.Bool(options, "open", true);
    const auto publishUserId = read.Bool(options, "publishUserId", true);
    if (!read.Ok()) {
        return;
    }
    if (name->empty()) {
        client.Send(Error("createFailed", RoomError::InvalidRequest, "A room needs a name"));
        return;
    }
    if (!client.Room.empty()) {
        client.Send(Error("createFailed", RoomError::InvalidRequest, "Already in a room"));
        return;
    }
    if (_rooms.count(*name) != 0) {
        client.Send(
            Error("createFailed", RoomError::RoomAlreadyExists, "A room with this name already exists"));
        return;
    }
    Room room;
    room.Name = *name;
    room.Options = {*maxPlayers, *visible, *open, *publishUserId};
    _rooms.emplace(*name, room);
    JoinRoom(client, *name, true);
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

void RoomServer::SetProperties(Client& client, const NetValue& message, MessageReader& read)
{
    const NetValue& props = read.Object(message, "props");
    Room* room = RoomFor(client, read, "properties");
    if (!read.Ok()) {
        return;
    }
    // A client sets only its own properties: the actor comes from the connection.
    client.Properties.update(props);
    SendToRoom(*room, {{"op", "props"}, {"actor", client.Actor}, {"props", props}});
}

void RoomServer::SetNickName(Client& client, const NetValue& message, MessageReader& read)
{
    const auto nick = read.Text(message, "nick");
    if (!nick) {
        return;
    }
    client.NickName = *nick;
    if (Room* room = RoomOf(client)) {
        SendToRoom(*room, {{"op", "nick"}, {"actor", client.Actor}, {"nick", client.NickName}});
    }
}

void RoomServer::RouteRpc(Client& client, const NetValue& message, MessageReader& read)
{
    const auto view = read.Int(message, "view", 1, MAX_INT);
    const auto method = read.Text(message, "method");
    const auto target = read.Text(message, "target");
    const NetValue& args = read.Array(message, "args");
    Room* room = RoomFor(client, read, "remote call");
    if (target && *target != "master" && *target != "all" && *target != "others") {
        read.Reject("unknown remote call target " + *target);
    }
    if (!read.Ok()) {
        return;
    }
    const NetValue out = {
        {"op", "rpc"}, {"view", *view}, {"method", *method}, {"args", args}, {"sender", client.Actor}};
    if (*target == "master") {
        if (Client* master = ByActor(*room, room->MasterActor)) {
            master->Send(out);
        }
    } else {
        SendToRoom(*room, out, *target == "others" ? client.Id : 0);
    }
}

void RoomServer::Instantiate(Client& client, const NetValue& message, MessageReader& read)
{
    const auto prefab = read.Text(message, "prefab");
    const auto view = read.Int(message, "view", 1, MAX_INT);
    const auto position = read.Position(message, "pos");
    const auto rotation = read.Float(message, "rot");
    const NetValue& data = read.Array(message, "data");
    Room* room = RoomFor(client, read, "instantiate");
    if (room != nullptr && view &&
        (*view / VIEW_IDS_PER_ACTOR != client.Actor || room->Views.count(*view) != 0)) {
        read.Reject("view id " + std::to_string(*view) + " is not free for actor " +
                    std::to_string(client.Actor));
    }
    if (!read.Ok()) {
        return;
    }
    room->Views.insert(*view);
    SendToRoom(*room,
               {{"op", "instantiate"},
                {"prefab", *prefab},
                {"view", *view},
                {"pos", {position->x, position->y}},
                {"rot", *rotation},
                {"data", data},
                {"owner", client.Actor}},
               client.Id);
}

void RoomServer::DestroyObject(Client& client, const NetValue& message, MessageReader& read)
{
    const auto view = read.Int(message, "view", 1, MAX_INT);
    Room* room = RoomFor(client, read, "destroy");
    if (room != nullptr && view &&
        (room->Views.count(*view) == 0 ||
         (*view / VIEW_IDS_PER_ACTOR != client.Actor && client.Actor != room->MasterActor))) {
        read.Reject("view id " + std::to_string(*view) + " may not be destroyed by actor " +
                    std::to_string(client.Actor));
    }
    if (!read.Ok()) {
        return;
    }
    room->Views.erase(*view);
    SendToRoom(*room, {{"op", "destroy"}, {"view", *view}}, client.Id);
}

void RoomServer::LoadScene(Client& client, const NetValue& message, MessageReader& read)
{
    Room* room = RoomOf(client);
    const auto scene = read.Text(message, "scene");
    if (room == nullptr || client.Actor != room->MasterActor) {
        read.Reject("only the master client of a room loads scenes for it");
    }
    if (!read.Ok()) {
        return;
    }
    room->Views.clear();
    SendToRoom(*room, {{"op", "load"}, {"scene", *scene}});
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

RoomServer::Room* RoomServer::RoomFor(const Client& client, MessageReader& read, const std::string& what)
{
    Room* room = RoomOf(client);
    if (room == nullptr) {
        read.Reject(what + " outside a room");
    }
    return room;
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
