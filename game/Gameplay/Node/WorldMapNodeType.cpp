/*
 * Translates node types to and from their names through one constexpr table, so the two directions
 * cannot drift apart. Both lookups are linear scans that compare exactly.
 */
#include "game/Gameplay/Node/WorldMapNodeType.hpp"

#include <array>
#include <utility>

namespace Vesk::Gameplay {
namespace {

// The array size is fixed at 13, so a new enumerator needs a new row here and a larger count; a
// type without a row is named "Unknown" and cannot be parsed.
constexpr std::array<std::pair<WorldMapNodeType, std::string_view>, 13> NAMES{{
    {WorldMapNodeType::Empty, "Empty"},
    {WorldMapNodeType::Battle, "Battle"},
    {WorldMapNodeType::BossBattle, "BossBattle"},
    {WorldMapNodeType::Tavern, "Tavern"},
    {WorldMapNodeType::Blacksmith, "Blacksmith"},
    {WorldMapNodeType::BlackMarket, "BlackMarket"},
    {WorldMapNodeType::Church, "Church"},
    {WorldMapNodeType::Treasure, "Treasure"},
    {WorldMapNodeType::Event, "Event"},
    {WorldMapNodeType::EventCrisis, "EventCrisis"},
    {WorldMapNodeType::Cultist, "Cultist"},
    {WorldMapNodeType::Port, "Port"},
    {WorldMapNodeType::NextWorld, "NextWorld"},
}};

} // namespace

std::string_view WorldMapNodeTypeName(WorldMapNodeType type)
{
    for (const auto& [value, name] : NAMES) {
        if (value == type) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<WorldMapNodeType> ParseWorldMapNodeType(std::string_view name)
{
    // The match is case-sensitive: "Port" gives the type, "port" gives nothing.
    for (const auto& [value, text] : NAMES) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Vesk::Gameplay
