#pragma once

// A growth ability of the main character, taken as the character levels up: one row of
// the growth table. A run saves the ids of the abilities taken.

#include "game/Gameplay/GrowthAbility.hpp"

#include <string>

namespace Vesk::Gameplay {

struct VurorAbility
{
    int ID = 0;
    // Localisation keys.
    std::string AbiName;
    std::string AbiDescription;
    GrowthAbility Ability = GrowthAbility::None;
    // 0 for ordinary abilities, otherwise the one level at which it is offered.
    int AppearLevel = 0;

    bool operator==(const VurorAbility&) const = default;
};

} // namespace Vesk::Gameplay
