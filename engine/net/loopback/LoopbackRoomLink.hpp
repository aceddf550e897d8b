#pragma once

// A link to a room server in the same process: what the client sends reaches the
// server at once; what the server sends waits until the client's next frame.

#include "engine/net/RoomLink.hpp"
#include "engine/net/RoomServer.hpp"

#include <memory>
#include <vector>

namespace engine::net {

class LoopbackRoomLink final : public RoomLink
{
public:
    explicit LoopbackRoomLink(std::shared_ptr<RoomServer> server);
    ~LoopbackRoomLink() override;

    void Send(const NetValue& message) override;
    std::vector<NetValue> Receive() override;
    bool IsOpen() const override { return _server != nullptr; }
    // Drops the connection, as a lost network would.
    void Close();

private:
    std::shared_ptr<RoomServer> _server;
    std::shared_ptr<std::vector<NetValue>> _inbox = std::make_shared<std::vector<NetValue>>();
    int _connection = 0;
};

} // namespace engine::net
