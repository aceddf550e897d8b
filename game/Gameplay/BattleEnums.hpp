#pragma once

// The enumerations every battle Part shares. Their values are part of the content and
// save formats and are never renumbered.

#include <array>
#include <cstdint>
#include <string_view>

namespace Vesk::Gameplay {

enum class UnitState : std::int32_t
{
    None = 0,
    Dragging = 1,
    Commanding = 2,
    Deploy = 3,
    Blessing = 4,
    Dropping = 5,
};
// A side's faction; the per-player list index is the faction minus 1.
enum class UnitType : std::int32_t
{
    None = 0,
    Blue = 1,
    Red = 2,
    Green = 3,
};
// The faction's name as log lines write it.
constexpr const char* FactionName(UnitType faction)
{
    switch (faction) {
    case UnitType::Blue:
        return "Blue";
    case UnitType::Red:
        return "Red";
    case UnitType::Green:
        return "Green";
    default:
        return "None";
    }
}
// Hex directions; unit sides and tile neighbours are indexed by them.
enum class Direction : std::int32_t
{
    NorthEast = 0,
    East = 1,
    SouthEast = 2,
    SouthWest = 3,
    West = 4,
    NorthWest = 5,
    None = 6,
};
enum class SideType : std::int32_t
{
    None = 0,
    Attack = 1,
    Defend = 2,
    EffectedTile = 3,
    Range = 4,
    PierceAttack = 5,
    PierceRange = 6,
};
enum class Phase : std::int32_t
{
    Start = 0,
    FirstDraw = 1,
    Playing = 2,
    EndRound = 3,
    Draw = 4,
    NextRoundSetup = 5,
    Transition = 6,
    EndRound2 = 7,
};
enum class BattleType : std::int32_t
{
    Fight = 0,
    Battle = 1,
};
// Times of day; 0 to 2 are day, 3 to 5 night.
enum class GameTime : std::int32_t
{
    Morning = 0,
    Midday = 1,
    Noon = 2,
    Night = 3,
    Midnight = 4,
    LateNight = 5,
};
inline constexpr std::array<std::string_view, 7> SIDE_TYPE_NAMES = {
    "None", "Attack", "Defend", "EffectedTile", "Range", "PierceAttack", "PierceRange"};

// The direction a side faces after turning half way round: (d + 3) mod 6; None stays None.
constexpr Direction Opposite(Direction direction)
{
    const auto value = static_cast<std::int32_t>(direction);
    return value >= 0 && value < 6 ? static_cast<Direction>((value + 3) % 6) : Direction::None;
}

// True for Morning, Midday and Noon.
constexpr bool IsDay(GameTime time)
{
    return static_cast<std::int32_t>(time) >= 0 && static_cast<std::int32_t>(time) <= 2;
}

} // namespace Vesk::Gameplay
