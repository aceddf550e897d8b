#include "engine/net/RoomLinkFactory.hpp"

#include "engine/net/loopback/LoopbackRoomLink.hpp"

namespace engine::net {

std::unique_ptr<RoomLink> CreateLoopbackLink(std::shared_ptr<RoomServer> server)
{
    return std::make_unique<LoopbackRoomLink>(std::move(server));
}

} // namespace engine::net
