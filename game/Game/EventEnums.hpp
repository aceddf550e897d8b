#pragma once

// What an event choice gives or costs, and when an event may be drawn. Their values are
// the numbers of the "EventData" table and are never renumbered.

#include <cstdint>

namespace Vesk::Core {

enum class RewardType : std::int32_t
{
    None = 0,
    Gold = 1,
    Unit = 2,
    ConsumableItem = 3,
    Sin = 4,
    Fight = 5,
    Battle = 6,
    Rumble = 7,
    RoyalRumble = 8,
    Hp = 9,
    Bp = 10,
    Marriage = 11,
    EquipmentItem = 12,
    SinnerPath = 13,
    ThreatLevel = 14,
    FreePass = 15,
    Crown = 16,
};
inline constexpr int REWARD_TYPE_COUNT = 17;

enum class ConditionType : std::int32_t
{
    None = 0,
    AtDay = 1,
    AtNight = 2,
    Sinner = 3,
    NoSin = 4,
    LowThreat = 5,
    HighThreat = 6,
    MonsterDeck = 7,
    ValorianDeck = 8,
    GoblinDeck = 9,
    BigSquad = 10,
    Boon = 11,
    Bless = 12,
    AtMidNight = 13,
};
inline constexpr int CONDITION_TYPE_COUNT = 14;

} // namespace Vesk::Core
