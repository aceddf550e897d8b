#include "game/Gameplay/Enums/TerrainData.hpp"

#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

namespace Vesk::Gameplay {

std::optional<TerrainData> TerrainData::FromJson(const nlohmann::json& json)
{
    if (!json.is_object()) {
        engine::Log::Error("Location definition is not an object, skipped");
        return std::nullopt;
    }
    try {
        TerrainData data;
        data.Name = json.value("Name", std::string{});
        data.Desc = json.value("Desc", std::string{});
        data.ImageBasePath = json.value("ImageBasePath", std::string{});
        data.ImagePopupPath = json.value("ImagePopupPath", std::string{});
        data.ImagePortraitPath = json.value("ImagePortraitPath", std::string{});
        data.TerrainEffectValue = json.value("TerrainEffectValue", 0);
        const int type = json.value("Type", 0);
        if (type < 0 || type >= TERRAIN_TYPE_COUNT) {
            engine::Log::Error("Location definition has an unknown type " + std::to_string(type) +
                               ", skipped");
            return std::nullopt;
        }
        data.Type = static_cast<TerrainType>(type);
        return data;
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string("Location definition is malformed, skipped: ") + error.what());
        return std::nullopt;
    }
}

} // namespace Vesk::Gameplay
