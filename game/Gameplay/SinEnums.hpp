/*
 * Fixes the integer values of sin paths and abilities, and turns a path into its name by using its
 * value as an index into a constant table. The enumeration and the table are therefore tied by
 * position and must change together.
 */
#pragma once

// Sin paths and sin abilities. A path's name is also a file name: its icon is
// "Gameplay/Icons/SinIcons/" + name and its text key "Sin_Path_" + name.

#include <array>
#include <cstdint>
#include <string_view>

namespace Vesk::Gameplay {

enum class SinPath : std::int32_t
{
    // Values run from 0 without gaps because they index SIN_PATH_NAMES; a new path needs its name
    // at the same position there.
    None = 0,
    Wrath = 1,
    Greed = 2,
    Lust = 3,
    Envy = 4,
    Gluttony = 5,
    Pride = 6,
    Sloth = 7,
};
// Greed 1-9, Sloth 10-18, Wrath 19-27, Envy 28-36, Pride 37-45, Gluttony 46-54, Lust 55-63, others 64-70.
enum class SinAbility : std::int32_t
{
    None = 0,
    GreedyPlunder = 1,
    GoldToGlory = 2,
    SlaveRansom = 3,
    CovetousPriceCut = 4,
    LuckyHoard = 5,
    FortuneGrasp = 6,
    BloodPrice = 7,
    EternalProfit = 8,
    GreedyReserves = 9,
    // The ability blocks do not follow the path values: Sloth is path 7 but owns the second block,
    // so a path cannot be computed from an ability number.
    SlumberingWill = 10,
    LingeringMomentum = 11,
    RestfulRespite = 12,
    CalmRejuvenation = 13,
    LanguidVitality = 14,
    AegisOfSerenity = 15,
    FloatAbove = 16,
    DrowsyRestoration = 17,
    BondOfLaziness = 18,
    KillingSpree = 19,
    RelentlessStrike = 20,
    RagingReaper = 21,
    FuryEmbrace = 22,
    VengefulPower = 23,
    FirstBlood = 24,
    BloodLust = 25,
    WrathfulExecution = 26,
    PunishingBlow = 27,
    EnviousSurge = 28,
    SpitefulAdvantage = 29,
    JealousRestraint = 30,
    PursuitOfAspiration = 31,
    GrudgeKeeper = 32,
    RevengeReach = 33,
    CovetStrike = 34,
    DesperateDesire = 35,
    ReflectedEnvy = 36,
    OverwhelmingMight = 37,
    MajesticCommand = 38,
    FirstAmongEqual = 39,
    DominantForce = 40,
    BattleRoar = 41,
    OverpoweringPresence = 42,
    ImperialShout = 43,
    PridefulAscent = 44,
    ExaltedStrength = 45,
    CycleOfConsumption = 46,
    FeastOfPlenty = 47,
    BanquetOfExcess = 48,
    UnstoppableDevour = 49,
    OverflowingSustenance = 50,
    InsatiableHunger = 51,
    BoundlessBelly = 52,
    ExcessiveDelight = 53,
    RefreshingFeast = 54,
    LustfulConquest = 55,
    HeartOfStone = 56,
    AlluringInfluence = 57,
    EnthrallingHold = 58,
    EnchantedTouch = 59,
    SeductiveDeflection = 60,
    VeilOfGlamor = 61,
    PassionateRevival = 62,
    WhisperedWill = 63,
    Revenger = 64,
    NearDeath = 65,
    LastArouse = 66,
    UnhealthyMind = 67,
    Chomper = 68,
    HonorOfDeath = 69,
    MoveOfFatigued = 70,
};
// One more than the highest ability value: 0 to 70 makes 71, None included. It has to grow with
// the enumeration.
inline constexpr std::int32_t SIN_ABILITY_COUNT = 71;
// Index 2 holds "Greed" because SinPath::Greed is 2.
inline constexpr std::array<std::string_view, 8> SIN_PATH_NAMES = {"None", "Wrath",    "Greed", "Lust",
                                                                   "Envy", "Gluttony", "Pride", "Sloth"};

// The path's name ("Wrath"); empty for a value outside the enumeration.
constexpr std::string_view SinPathName(SinPath path)
{
    // The cast to an unsigned type turns a negative value into a very large one, so the single
    // upper check below rejects both -1 and 8.
    const auto value = static_cast<std::size_t>(static_cast<std::int32_t>(path));
    return value < SIN_PATH_NAMES.size() ? SIN_PATH_NAMES[value] : std::string_view{};
}

} // namespace Vesk::Gameplay
