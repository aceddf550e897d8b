#pragma once

// One location definition: its texts, sprites, the bot's score bonus for the tiles
// around it and its type. The board keeps one per type, indexed by the type's value,
// and location tiles share those entries.

#include "game/Gameplay/Enums/TerrainType.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Vesk::Gameplay {

struct TerrainData
{
    std::string Name;
    std::string Desc;
    std::string ImageBasePath;
    std::string ImagePopupPath;
    std::string ImagePortraitPath;
    int TerrainEffectValue = 0;
    TerrainType Type = TerrainType::None;

    // Reads one definition; nothing (with an error line) when a field has the wrong kind.
    static std::optional<TerrainData> FromJson(const nlohmann::json& json);
};

} // namespace Vesk::Gameplay
