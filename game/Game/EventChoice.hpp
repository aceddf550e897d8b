#pragma once

// One choice of an event: its caption key and what picking it does.

#include "game/Game/Consequence.hpp"

#include <string>

namespace Vesk::Core {

struct EventChoice
{
    std::string Context;
    Core::Consequence Consequence;
};

} // namespace Vesk::Core
