#pragma once

// The wire between a room client and the room server: messages are JSON objects.
// The loopback link reaches a server in the same process; a TCP link reaches a
// room server over the network.

#include "engine/net/NetTypes.hpp"

#include <vector>

namespace engine::net {

class RoomLink
{
public:
    virtual ~RoomLink() = default;
    // Sends one message to the server.
    virtual void Send(const NetValue& message) = 0;
    // Every message that arrived from the server since the last call, in order.
    virtual std::vector<NetValue> Receive() = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace engine::net
