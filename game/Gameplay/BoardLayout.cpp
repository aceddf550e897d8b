#include "game/Gameplay/BoardLayout.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Gameplay/HexCoord.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Vesk::Gameplay {

namespace {

// The rows of "Rows" from the bottom of the board to the top.
constexpr const char* GAMEPAD_ROW_KEYS[] = {"BRowTiles", "MBRowTiles", "MRowTiles", "MTRowTiles", "TRowTiles"};

bool ValidIds(const BoardLayout& layout, const std::vector<int>& ids, bool allowNone)
{
    for (int id : ids) {
        if (!(layout.IsTile(id) || (allowNone && id == -1))) {
            return false;
        }
    }
    return true;
}

// Layouts read in this process by their text, the most recent last; every load gets its own copy.
struct CachedLayout
{
    std::string Text;
    BoardLayout Layout;
};
constexpr std::size_t CACHED_LAYOUTS = 4;
std::deque<CachedLayout>& Cache()
{
    static std::deque<CachedLayout> cache;
    return cache;
}

} // namespace

std::optional<BoardLayout> BoardLayout::FromJson(const nlohmann::json& json)
{
    BoardLayout layout;
    try {
        for (const auto& entry : json.at("Tiles")) {
            Tile tile;
            // Positions are ground points (x, height, z); the board is drawn with z as its y axis.
            const auto position = entry.value("Position", std::vector<float>{});
            if (position.size() >= 3) {
                tile.Position = {position[0], position[2]};
            }
            tile.Neighbours = entry.value("Neighbours", std::vector<int>{});
            tile.Range = entry.value("RangeTiles", std::vector<int>{});
            tile.FarSight = entry.value("FarSightTiles", std::vector<int>{});
            layout.Tiles.push_back(std::move(tile));
        }
        layout.PlayerHQ = json.value("BlueHQTile", -1);
        layout.BotHQ = json.value("RedHQTile", -1);
        layout.LocationCandidates2P = json.value("LocationCandidates2P", std::vector<int>{});
        layout.LocationCandidates3P = json.value("LocationCandidates3P", std::vector<int>{});
        if (const auto rows = json.find("Rows"); rows != json.end()) {
            for (const char* row : GAMEPAD_ROW_KEYS) {
                layout.GamepadRows.push_back(rows->value(row, std::vector<int>{}));
            }
        }
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string("Board layout is malformed: ") + error.what());
        return std::nullopt;
    }
    for (std::size_t id = 0; id < layout.Tiles.size(); ++id) {
        const Tile& tile = layout.Tiles[id];
        if (tile.Neighbours.size() > 6 || tile.Range.size() > 6 || !ValidIds(layout, tile.Neighbours, true) ||
            !ValidIds(layout, tile.Range, true) || !ValidIds(layout, tile.FarSight, false)) {
            engine::Log::Error("Board layout tile " + std::to_string(id) + " names a missing tile");
            return std::nullopt;
        }
    }
    if (!layout.IsTile(layout.PlayerHQ) || !layout.IsTile(layout.BotHQ) ||
        !ValidIds(layout, layout.LocationCandidates2P, false) ||
        !ValidIds(layout, layout.LocationCandidates3P, false) ||
        !std::ranges::all_of(layout.GamepadRows, [&layout](const auto& row) { return ValidIds(layout, row, false); })) {
        engine::Log::Error("Board layout names a missing headquarters, candidate or row tile");
        return std::nullopt;
    }
    return layout;
}

std::optional<BoardLayout> BoardLayout::Load(std::string_view resourcePath)
{
    const auto& resources = engine::Engine::Current().GetResources();
    auto text = resources.LoadText(resourcePath);
    auto& cache = Cache();
    if (text) {
        const auto found = std::find_if(cache.begin(), cache.end(),
                                        [&](const CachedLayout& entry) { return entry.Text == *text; });
        if (found != cache.end()) {
            return found->Layout;
        }
    }
    // A layout that fails is read again next time, so its error lines come again too.
    auto json = text ? resources.LoadJson(resourcePath) : std::nullopt;
    if (!json) {
        engine::Log::Error("Board layout \"" + std::string(resourcePath) + "\" is missing");
        return std::nullopt;
    }
    auto layout = FromJson(*json);
    if (layout) {
        if (cache.size() >= CACHED_LAYOUTS) {
            cache.pop_front();
        }
        cache.push_back({std::move(*text), *layout});
    }
    return layout;
}

void BoardLayout::ClearCache()
{
    Cache().clear();
}

BoardLayout BoardLayout::MakeHexagon(int radius, float tileSize)
{
    BoardLayout layout;
    std::vector<HexCoord> coords;
    std::map<std::pair<int, int>, int> ids;
    for (int r = -radius; r <= radius; ++r) {
        for (int q = -radius; q <= radius; ++q) {
            const HexCoord coord{q, r};
            if (HexCoord::Distance(coord, {}) <= radius) {
                ids[{q, r}] = static_cast<int>(coords.size());
                coords.push_back(coord);
            }
        }
    }
    auto idOf = [&](HexCoord coord) {
        auto it = ids.find({coord.Q, coord.R});
        return it == ids.end() ? -1 : it->second;
    };
    for (const HexCoord& coord : coords) {
        Tile tile;
        tile.Position = coord.ToWorld(tileSize);
        for (int d = 0; d < 6; ++d) {
            tile.Neighbours.push_back(idOf(coord.Neighbour(d)));
            tile.Range.push_back(idOf(coord + HexCoord::Step(d) * 2));
        }
        for (std::size_t other = 0; other < coords.size(); ++other) {
            if (HexCoord::Distance(coord, coords[other]) == 3) {
                tile.FarSight.push_back(static_cast<int>(other));
            }
        }
        layout.Tiles.push_back(std::move(tile));
    }
    const HexCoord west{-radius, 0};
    const HexCoord east{radius, 0};
    layout.PlayerHQ = idOf(west);
    layout.BotHQ = idOf(east);
    for (std::size_t id = 0; id < coords.size(); ++id) {
        if (HexCoord::Distance(coords[id], west) >= 2 && HexCoord::Distance(coords[id], east) >= 2) {
            layout.LocationCandidates2P.push_back(static_cast<int>(id));
        }
    }
    layout.LocationCandidates3P = layout.LocationCandidates2P;
    return layout;
}

} // namespace Vesk::Gameplay
