#pragma once

// The authority of the room service: connections, the lobby, rooms of players
// with actor numbers and a master client, player properties, remote calls,
// network-created objects and synchronised scene loads. It stamps every remote
// call with its sender: a call never carries its own. It knows nothing about the
// wire; the loopback link and the TCP server feed it messages.

#include "engine/net/MessageReader.hpp"
#include "engine/net/NetTypes.hpp"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine::net {

class RoomServer
{
public:
    using Outbox = std::function<void(const NetValue&)>;

    // A new connection; messages for it go to outbox. Gives the connection id.
    int AddClient(Outbox outbox);
    // Drops a connection: it leaves its room first.
    void RemoveClient(int connection);
    // Handles one message from a connection; malformed ones are logged and ignored.
    void Receive(int connection, const NetValue& message);

    std::vector<RoomInfo> Rooms() const;

private:
    struct Client
    {
        int Id = 0;
        Outbox Send;
        bool Connected = false;
        bool InLobby = false;
        std::string NickName;
        std::string UserId;
        std::string Room;
        int Actor = 0;
        NetValue Properties = NetValue::object();
    };

    struct Room
    {
        std::string Name;
        RoomOptions Options;
        std::vector<int> Members;
        int NextActor = 1;
        int MasterActor = 0;
        std::set<int> Views;
    };

    void Hello(Client& client, const NetValue& message, MessageReader& read);
    void JoinLobby(Client& client, const NetValue& message, MessageReader& read);
    void JoinRequest(Client& client, const NetValue& message, MessageReader& read);
    void LeaveRequest(Client& client, const NetValue& message, MessageReader& read);
    void CreateRoom(Client& client, const NetValue& message, MessageReader& read);
    void JoinRoom(Client& client, const std::string& name, bool created);
    void LeaveRoom(Client& client);
    void SetProperties(Client& client, const NetValue& message, MessageReader& read);
    void SetNickName(Client& client, const NetValue& message, MessageReader& read);
    void RouteRpc(Client& client, const NetValue& message, MessageReader& read);
    void Instantiate(Client& client, const NetValue& message, MessageReader& read);
    void DestroyObject(Client& client, const NetValue& message, MessageReader& read);
    void LoadScene(Client& client, const NetValue& message, MessageReader& read);

    void SendToRoom(const Room& room, const NetValue& message, int exceptConnection = 0);
    void SendRoomList();
    NetValue Describe(const Client& client, const Room& room) const;
    Room* RoomOf(const Client& client);
    // The client's room; outside one, the request is rejected.
    Room* RoomFor(const Client& client, MessageReader& read, const std::string& what);
    Client* ByActor(const Room& room, int actor);

    std::map<int, Client> _clients;
    std::map<std::string, Room> _rooms;
    int _nextConnection = 1;
};

} // namespace engine::net
