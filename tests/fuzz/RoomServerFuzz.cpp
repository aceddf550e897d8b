// The room server's handling of what clients send: one message per line, from one of
// three connections (the line's leading digit). Every message out is written to text,
// as the wire writes it.

#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/net/RoomServer.hpp"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::net::RoomServer server;
    std::array<int, 3> connections{};
    for (int& connection : connections) {
        connection = server.AddClient([](const engine::net::NetValue& message) { (void)message.dump(); });
    }
    for (const auto& message : fuzz::Messages(fuzz::Text(data, size))) {
        server.Receive(connections[static_cast<std::size_t>(message.Channel) % connections.size()],
                       message.Value);
        server.Rooms();
    }
    for (int connection : connections) {
        server.RemoveClient(connection);
    }
    return 0;
}
