#include "engine/net/loopback/LoopbackRoomLink.hpp"

namespace engine::net {

LoopbackRoomLink::LoopbackRoomLink(std::shared_ptr<RoomServer> server) : _server(std::move(server))
{
    std::weak_ptr<std::vector<NetValue>> inbox = _inbox;
    _connection = _server->AddClient([inbox](const NetValue& message) {
        if (auto queue = inbox.lock()) {
            queue->push_back(message);
        }
    });
}

LoopbackRoomLink::~LoopbackRoomLink()
{
    Close();
}

void LoopbackRoomLink::Close()
{
    if (_server) {
        auto server = std::move(_server);
        _server = nullptr;
        server->RemoveClient(_connection);
    }
}

void LoopbackRoomLink::Send(const NetValue& message)
{
    if (_server) {
        // Round-trip through text, as the wire would, so nothing relies on shared objects.
        // Text that is not UTF-8 would throw here; the wire would carry it mangled instead.
        _server->Receive(_connection,
                         NetValue::parse(message.dump(-1, ' ', false, NetValue::error_handler_t::replace)));
    }
}

std::vector<NetValue> LoopbackRoomLink::Receive()
{
    std::vector<NetValue> messages;
    messages.swap(*_inbox);
    return messages;
}

} // namespace engine::net
