#pragma once

// Turns a network-created object into a unit card on every client: it reads the
// three values the unit was created with (unit id, faction, owner's actor number),
// builds the unit and registers it with the battle manager in arrival order.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vesk::Gameplay {

class ViraDuravoGameManager;

class NetworkUnitRegistrar : public engine::Component
{
public:
    engine::Ref<ViraDuravoGameManager> Manager;

protected:
    void Awake() override;
};

} // namespace Vesk::Gameplay
