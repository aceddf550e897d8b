#pragma once

// A component that hears the room service's callbacks while it is enabled and
// has a network view beside it on its object (added when missing).

#include "engine/core/Component.hpp"
#include "engine/net/NetworkView.hpp"
#include "engine/net/RoomCallbacks.hpp"

namespace engine::net {

class RoomBehaviour : public Component, public RoomCallbacks
{
public:
    // The network view on this component's object.
    NetworkView& GetView();

protected:
    // Derived classes that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::net
