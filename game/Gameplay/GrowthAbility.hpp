#pragma once

// What a growth ability of the main character does; stored in the growth table as its number.

#include <cstdint>

namespace Vesk::Gameplay {

enum class GrowthAbility : std::int32_t
{
    None = 0,
    HP_PLUS = 1,
    ATK_PLUS = 2,
    HP_ATK_PLUS = 3,
    RoyalEquipment = 4,
    EnjoyEating = 5
};

} // namespace Vesk::Gameplay
