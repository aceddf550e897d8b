#pragma once

// A unit's single ability: when it fires, whom it reaches, what it does, two numbers
// and a condition. A freshly made record is all zeros, the empty ability.

#include "game/Gameplay/EffectEnums.hpp"

namespace Vesk::Gameplay {

struct EffectData
{
    EffectType Type = EffectType::None;
    EffectTargetType TargetType = EffectTargetType::None;
    EffectResult Result = EffectResult::None;
    int Value = 0;
    int SubValue = 0;
    Gameplay::SpecialEffectCondition SpecialEffectCondition = SpecialEffectCondition::None;

    // A new record with the same six fields.
    EffectData Clone() const { return *this; }
    bool operator==(const EffectData&) const = default;
};

} // namespace Vesk::Gameplay
