/*
 * Tests the hex board against its own geometry. The tiles are first read into plain records whose
 * lists hold exactly six entries, so that later steps can index them by direction. Then each
 * tile's neighbours and range tiles are compared with the tiles found by position one and two
 * steps away, and neighbour links must run both ways. A tile's id is its index in the list, and -1
 * stands for no tile.
 */
#include "game/Game/ContentCheck.hpp"
#include "game/Game/ContentCheckData.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace Vesk::Core {
namespace {

constexpr std::array<const char*, 6> DIRECTION_NAMES = {"NorthEast", "East", "SouthEast",
                                                        "SouthWest", "West", "NorthWest"};
// Directions by index as angles from east, counter-clockwise, in degrees (x east, z north).
constexpr std::array<double, 6> DIRECTION_ANGLES = {60.0, 0.0, -60.0, -120.0, 180.0, 120.0};
// Absorbs rounding in the sine and cosine steps and in the stored positions. It has to stay far
// below HexSpacing, or a point could match the wrong tile.
constexpr double POSITION_TOLERANCE = 0.01;

struct Tile
{
    double X = 0.0;
    double Z = 0.0;
    std::vector<int> Neighbours;
    std::vector<int> Range;
};

std::string Name(int id)
{
    return id < 0 ? std::string("none") : "tile " + std::to_string(id);
}

// The tile at a point, or -1.
int TileAt(const std::vector<Tile>& tiles, double x, double z)
{
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (std::abs(tiles[i].X - x) < POSITION_TOLERANCE && std::abs(tiles[i].Z - z) < POSITION_TOLERANCE) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<Tile> ReadTiles(ContentCheckData& data)
{
    std::vector<Tile> tiles;
    const auto& entries = data.Board.value("Tiles", nlohmann::json::array());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const std::string name = "Data/Board.json: tile " + std::to_string(i);
        // A wrong id is reported, but from here on the index serves as the tile's id.
        if (entry.value("TileID", -1) != static_cast<int>(i)) {
            data.Report(name + " has the id " + std::to_string(entry.value("TileID", -1)));
        }
        Tile tile;
        const auto position = entry.value("Position", std::vector<double>{});
        if (position.size() == 3) {
            tile.X = position[0];
            tile.Z = position[2];
        } else {
            // The tile then stays at 0, 0, which can lead to further reports from CheckTile.
            data.Report(name + " needs a position of three numbers");
        }
        tile.Neighbours = entry.value("Neighbours", std::vector<int>{});
        tile.Range = entry.value("RangeTiles", std::vector<int>{});
        if (tile.Neighbours.size() != 6 || tile.Range.size() != 6) {
            data.Report(name + " needs six neighbours and six range tiles");
            // Cut or padded to six, because CheckTile reads entries 0 to 5 of a tile and of its
            // neighbours.
            tile.Neighbours.resize(6, -1);
            tile.Range.resize(6, -1);
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

void CheckTile(const std::vector<Tile>& tiles, int id, double spacing, ContentCheckData& data)
{
    const Tile& tile = tiles[static_cast<std::size_t>(id)];
    const int count = static_cast<int>(tiles.size());
    const std::string name = "Data/Board.json: " + Name(id) + "'s ";
    for (int d = 0; d < 6; ++d) {
        // With a spacing of 2, NorthEast (60 degrees) gives dx 1 and dz about 1.73.
        const double angle = DIRECTION_ANGLES[d] * std::numbers::pi / 180.0;
        const double dx = spacing * std::cos(angle);
        const double dz = spacing * std::sin(angle);
        const int neighbour = tile.Neighbours[d];
        // Half a turn: East (1) gives West (4), and NorthWest (5) gives 8 % 6 = 2, SouthEast.
        const int opposite = (d + 3) % 6;
        // Tested before the id is used as an index below. The continue also skips this direction's
        // range tile.
        if (neighbour >= count || neighbour < -1) {
            data.Report(name + DIRECTION_NAMES[d] + " neighbour " + std::to_string(neighbour) +
                        " is no tile");
            continue;
        }
        if (neighbour >= 0 && tiles[static_cast<std::size_t>(neighbour)].Neighbours[opposite] != id) {
            data.Report(name + DIRECTION_NAMES[d] + " neighbour is " + Name(neighbour) + ", whose " +
                        DIRECTION_NAMES[opposite] + " neighbour is not " + Name(id));
        }
        const int stepOne = TileAt(tiles, tile.X + dx, tile.Z + dz);
        // At the edge of the board both are -1, which passes.
        if (neighbour != stepOne) {
            data.Report(name + DIRECTION_NAMES[d] + " neighbour is " + Name(neighbour) +
                        ", the positions give " + Name(stepOne));
        }
        const int stepTwo = TileAt(tiles, tile.X + 2 * dx, tile.Z + 2 * dz);
        // The range tile is not used as an index, so an id beyond the list simply fails this
        // comparison.
        if (tile.Range[d] != stepTwo) {
            data.Report(name + DIRECTION_NAMES[d] + " range tile is " + Name(tile.Range[d]) +
                        ", two steps out is " + Name(stepTwo));
        }
    }
}

} // namespace

void ContentCheck::CheckBoard(ContentCheckData& data)
{
    const std::vector<Tile> tiles = ReadTiles(data);
    const double spacing = data.Board.value("HexSpacing", 0.0);
    // With a spacing of 0 a step would lead back to the tile itself, so the comparisons would mean
    // nothing.
    if (tiles.empty() || spacing <= 0.0) {
        data.Report("Data/Board.json: the board needs tiles and a positive HexSpacing");
        return;
    }
    for (int id = 0; id < static_cast<int>(tiles.size()); ++id) {
        CheckTile(tiles, id, spacing, data);
    }
    const int blue = data.Board.value("BlueHQTile", -1);
    const int red = data.Board.value("RedHQTile", -1);
    const int count = static_cast<int>(tiles.size());
    // Bounds come first because the west test indexes the tiles with both ids. Equal x counts as
    // not west.
    if (blue < 0 || blue >= count || red < 0 || red >= count) {
        data.Report("Data/Board.json: the headquarters tiles " + std::to_string(blue) + " and " +
                    std::to_string(red) + " are not both tiles");
    } else if (tiles[static_cast<std::size_t>(blue)].X >= tiles[static_cast<std::size_t>(red)].X) {
        data.Report("Data/Board.json: Blue's headquarters (" + Name(blue) + ") is not west of Red's (" +
                    Name(red) + ")");
    }
}

} // namespace Vesk::Core
