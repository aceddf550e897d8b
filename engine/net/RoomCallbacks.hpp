#pragma once

// The callbacks of the room service. Listeners register with the room client and
// override what they need; every callback does nothing by default.

#include "engine/net/NetTypes.hpp"

#include <string>
#include <vector>

namespace engine::net {

class RoomCallbacks
{
public:
    virtual ~RoomCallbacks() = default;

    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>&) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int, const std::string&) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(int, const std::string&) {}
    // The local client has left its room.
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player&) {}
    virtual void OnPlayerLeftRoom(const Player&) {}
    virtual void OnMasterClientSwitched(const Player&) {}
    // A player's properties changed; changed holds only the keys that were set.
    virtual void OnPlayerPropertiesUpdate(const Player&, const NetValue&) {}
    virtual void OnDisconnected() {}
};

} // namespace engine::net
