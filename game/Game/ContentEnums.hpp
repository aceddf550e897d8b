/*
 * Fixes the numbers and names by which the content tables refer to kinds of units and items. In
 * ContentTables.cpp, ParseMember takes a unit tag or tier by name or number through the two name
 * arrays, while StrictMember takes recruit types and item kinds by number, below a count written
 * at the call. A new member therefore also needs a longer array or a higher count there, or its
 * rows are refused.
 */
#pragma once

// The enumerations the content records carry: unit ranks, tags and recruit places, and
// the item kinds. Their values are part of the content tables and are never renumbered.

#include <array>
#include <cstdint>
#include <string_view>

namespace Vesk::Core {

// A unit's rank; its base deploy cost. There is no member 0.
enum class UnitTier : std::int32_t
{
    Follower = 1,
    Leader = 2,
    Commander = 3,
    Hero = 4,
    Legendary = 5,
};
// Synergy tribes.
enum class UnitTag : std::int32_t
{
    // ParseUnit reads three tag columns and keeps None as an entry, so a unit's Tags can contain
    // it.
    None = 0,
    Valorien = 1,
    TalonTroops = 2,
    WoodWitch = 3,
    Church = 4,
    Stray = 5,
    Human = 6,
    HalfBeast = 7,
    Monster = 8,
    Goblin = 9,
    Umbra = 10,
    Formless = 11,
    Fairy = 12,
};
// Where a unit is offered for recruiting; None never.
enum class RecruitType : std::int32_t
{
    // The content check requires this value for blessed forms.
    None = 0,
    Tavern = 1,
    Church = 2,
    BlackMarket = 3,
};
enum class ItemTargetType : std::int32_t
{
    Any = 0,
    Ally = 1,
    Enemy = 2,
};
enum class ItemUsageType : std::int32_t
{
    None = 0,
    StatMod = 1,
    RandomRevive = 2,
    Charm = 3,
    RemoveDeBuff = 4,
    SideMod = 5,
    StatModHP_AoE = 6,
    StatModATK_AoE = 7,
    Recover = 8,
    Injury = 9,
    Stun = 10,
    DeBless = 11,
    Silence = 12,
    WarcryActivate = 13,
    DeployCost = 14,
    SwapSide = 15,
    HpChannelATK = 16,
    StatSwap = 17,
};
enum class Rarity : std::int32_t
{
    Common = 0,
    Rare = 1,
    Legendary = 2,
    Cursed = 3,
};
enum class Curse : std::int32_t
{
    None = 0,
    Rusted = 1,
    BloodSucker = 2,
    KnockbackSelf = 3,
    CharmSelf = 4,
    DestroyAllyAdjacent = 5,
    FriendlyFire = 6,
    GoldSucker = 7,
    DamageSelf = 8,
    Heavy = 9,
};
enum class EquipmentAbility : std::int32_t
{
    None = 0,
    AttackMod = 1,
    PierceMod = 2,
    SideMod = 3,
    KnockbackMod = 4,
    SpikyBlockMod = 5,
    StunMod = 6,
    LifeStealMod = 7,
    RoyalAttackMod = 8,
    ExhaustedMod = 9,
    PreventDeathMod = 10,
    EternalShieldMod = 11,
    ReflectDamageMod = 12,
    DeathAttackMod = 13,
    ToughnessMod = 14,
    ReflectStunMod = 15,
    RebornMod = 16,
    BlessingAttackMod = 17,
    CharmMod = 18,
    ExplodeMod = 19,
    CleaveMod = 20,
    GoldAttackMod = 21,
    BlessingHPMod = 22,
    HpMod = 23,
    KnockbackDamageMod = 24,
    DeployCostMod = 25,
    ExtentPlayableTile = 26,
    MonkeyKingBar = 27,
};
enum class MusicType : std::int32_t
{
    Title = 0,
    Intro = 1,
    World = 2,
    Battle = 3,
    IntenseBattle = 4,
    Result = 5,
};
// The index is the tag's value, so the order must match UnitTag without gaps: Human is at index 6.
inline constexpr std::array<std::string_view, 13> UNIT_TAG_NAMES = {
    "None",      "Valorien", "TalonTroops", "WoodWitch", "Church",   "Stray", "Human",
    "HalfBeast", "Monster",  "Goblin",      "Umbra",     "Formless", "Fairy"};
// Tiers start at 1, so index i stands for value i + 1: Hero is at index 3 and has value 4.
inline constexpr std::array<std::string_view, 5> UNIT_TIER_NAMES = {"Follower", "Leader", "Commander", "Hero",
                                                                    "Legendary"};
} // namespace Vesk::Core
