#pragma once

// The shape of a battle board as content gives it: every tile with its position and
// its three neighbour lists (by tile id, -1 where there is none), the two
// headquarters tiles, the location candidates and the gamepad rows. The battle scene builder turns it
// into tile objects; tests build small ones from hex coordinates.

#include "engine/core/Vector2.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace Vesk::Gameplay {

struct BoardLayout
{
    struct Tile
    {
        engine::Vector2 Position;
        std::vector<int> Neighbours; // six entries by direction
        std::vector<int> Range;      // six entries by direction
        std::vector<int> FarSight;
    };

    std::vector<Tile> Tiles;
    int PlayerHQ = -1;
    int BotHQ = -1;
    std::vector<int> LocationCandidates2P;
    std::vector<int> LocationCandidates3P;
    // The rows the gamepad cursor walks, from the bottom row to the top; each row left to right.
    std::vector<std::vector<int>> GamepadRows;

    // True when the id names a tile of this layout.
    bool IsTile(int id) const { return id >= 0 && id < static_cast<int>(Tiles.size()); }

    // Reads a layout; nothing (with an error line) when it is malformed or refers to a missing tile.
    static std::optional<BoardLayout> FromJson(const nlohmann::json& json);
    // Loads a layout from the resource store. A text already read in this process is not
    // parsed again; each load gets its own copy.
    static std::optional<BoardLayout> Load(std::string_view resourcePath);
    // Forgets every layout read, so the next load parses its text again.
    static void ClearCache();
    // A hexagonal board of the given radius: neighbours and range tiles from hex
    // steps, far sight the ring three steps out, headquarters at the west and east
    // corners, every other tile a location candidate.
    static BoardLayout MakeHexagon(int radius, float tileSize = 1.0f);
};

} // namespace Vesk::Gameplay
