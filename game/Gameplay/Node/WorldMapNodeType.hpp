#pragma once

// What a world-map node is for. The numbers are the saved and authored values.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vesk::Gameplay {

enum class WorldMapNodeType : std::int32_t
{
    Empty = 0,
    Battle = 1,
    BossBattle = 2,
    Tavern = 3,
    Blacksmith = 4,
    BlackMarket = 5,
    Church = 6,
    Treasure = 8,
    Event = 9,
    EventCrisis = 10,
    Cultist = 11,
    Port = 12,
    NextWorld = 13,
};

// The enumerator's name ("BossBattle"); "Unknown" for a value outside the list.
std::string_view WorldMapNodeTypeName(WorldMapNodeType type);
// The type named so; nothing for an unknown name.
std::optional<WorldMapNodeType> ParseWorldMapNodeType(std::string_view name);

} // namespace Vesk::Gameplay
