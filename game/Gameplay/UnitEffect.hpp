#pragma once

// The one-shot and lasting effect objects of a unit card (seal, stun, heal, ...).
// Rules show and hide them by name; the unit's view plays them.

#include <cstddef>

namespace Vesk::Gameplay {

enum class UnitEffect : std::size_t
{
    Seal,
    Cure,
    StatUp,
    StatDown,
    Weaken,
    Cri,
    Miss,
    Warcry,
    Heal,
    Bloodbath,
    DeathWish,
    Charmed,
    CharmEnd,
    Stun,
    StunEnd,
    Burst,
    KnockbackOrRetreat,
    Taunted,
    BlessingPointGained,
    BackDoorProtection,
    Count,
};

} // namespace Vesk::Gameplay
