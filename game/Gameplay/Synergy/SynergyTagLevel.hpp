#pragma once

// A tag in play and the synergy level it has reached.

#include "game/Game/ContentEnums.hpp"

namespace Vesk::Gameplay {

struct SynergyTagLevel
{
    Core::UnitTag Tag = Core::UnitTag::None;
    int Level = 0;

    SynergyTagLevel(Core::UnitTag tag, int level) : Tag(tag), Level(level) {}
    bool operator==(const SynergyTagLevel&) const = default;
};

} // namespace Vesk::Gameplay
