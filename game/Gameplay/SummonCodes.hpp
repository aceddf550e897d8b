#pragma once

// The summon codes a summon request carries in place of a unit id: -99 revives a
// card of the death pile on the field, -1 to -3 call the summon of a condition.

#include "game/Gameplay/EffectEnums.hpp"

namespace Vesk::Gameplay {

inline constexpr int SUMMON_CODE_REVIVE = -99;

// The code of an ability's summon, or 0 when the ability summons nothing.
constexpr int SummonCodeFor(EffectResult result, SpecialEffectCondition condition)
{
    if (result == EffectResult::ReviveOnField) {
        return SUMMON_CODE_REVIVE;
    }
    switch (condition) {
    case SpecialEffectCondition::Summon_Valorian1:
        return -1;
    case SpecialEffectCondition::Summon_Goblin1:
        return -2;
    case SpecialEffectCondition::Summon_Rock:
        return -3;
    default:
        return 0;
    }
}

} // namespace Vesk::Gameplay
