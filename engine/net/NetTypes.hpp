#pragma once

// Plain records of the room service: players, rooms, the sender record of a remote
// call, and the values remote calls and player properties carry (JSON values).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::net {

using NetValue = nlohmann::json;
using NetArgs = std::vector<NetValue>;

// A client's network-created objects take view ids in its own block, so two
// clients can never create the same id.
constexpr int VIEW_IDS_PER_ACTOR = 1000;

// Who a remote call goes to. All and Others travel through the server, so every
// client sees calls in the same order.
enum class RpcTarget
{
    MasterClient,
    All,
    Others
};

struct Player
{
    // The player's number in its room, from 1; 0 outside a room.
    int ActorNumber = 0;
    std::string NickName;
    std::string UserId;
    bool IsMasterClient = false;
    bool IsLocal = false;
    // Custom properties ("units", "loaded", ...), a JSON object.
    NetValue Properties = NetValue::object();
};

struct RoomOptions
{
    int MaxPlayers = 2;
    bool IsVisible = true;
    bool IsOpen = true;
    bool PublishUserId = true;
};

struct RoomInfo
{
    std::string Name;
    int PlayerCount = 0;
    int MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
};

// The sender record the server attaches to every remote call.
struct MessageInfo
{
    Player Sender;
};

enum class ClientState
{
    Disconnected,
    ConnectingToMaster,
    ConnectedToMaster,
    JoiningLobby,
    InLobby,
    Joining,
    InRoom,
    Leaving
};

enum class ServerKind
{
    None,
    MasterServer,
    GameServer
};

// Reasons the server gives for a refused create or join.
enum class RoomError
{
    None = 0,
    RoomAlreadyExists = 32766,
    RoomFull = 32765,
    RoomClosed = 32764,
    RoomDoesNotExist = 32758,
    InvalidRequest = 32757
};

} // namespace engine::net
