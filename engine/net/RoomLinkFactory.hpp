#pragma once

// Builds the links a room client can use; the only place that knows the backends.

#include "engine/net/RoomLink.hpp"

#include <memory>

namespace engine::net {

class RoomServer;

// A link to a room server in this process (tests, and play without a network).
std::unique_ptr<RoomLink> CreateLoopbackLink(std::shared_ptr<RoomServer> server);

} // namespace engine::net
