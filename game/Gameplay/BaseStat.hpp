#pragma once

// A snapshot of a unit's base stats, taken and restored when a summon copies a unit.

namespace Vesk::Gameplay {

struct BaseStat
{
    int CurrentPower = 0;
    int CurrentPermanentAbiBonusPower = 0;
    int DeBuffPower = 0;
    int DeathAttackPower = 0;
    int CurrentHP = 0;
    int CurrentPermanentAbiBonusHP = 0;
    int CurrentDamageToken = 0;
    int DeBuffHP = 0;
    int SagePeachAteTime = 0;

    bool operator==(const BaseStat&) const = default;
};

} // namespace Vesk::Gameplay
