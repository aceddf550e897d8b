/*
 * Loads the shared look and the data of each world to collect their errors, and reports them in
 * the order found. The text keys it appends to data.TextKeys are read by CheckTexts, so it has to
 * run before that check.
 */
#include "game/Game/ContentCheck.hpp"
#include "game/Game/ContentCheckData.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"
#include "game/Scenes/WorldMapData.hpp"

namespace Vesk::Core {

void ContentCheck::CheckWorldMaps(const engine::Resources& resources, ContentCheckData& data)
{
    std::vector<std::string> errors;
    if (const auto look = WorldMapData::LoadLook(resources, errors)) {
        for (const auto& config : look->NodeTypes) {
            data.TextKeys.push_back(config.TooltipLocalizationKey);
        }
        data.TextKeys.insert(data.TextKeys.end(),
                             {look->Keys.LegendTitleKey, look->Keys.ThreatTitleKey, look->Keys.ThreatBodyKey});
    }
    data.TextKeys.emplace_back(Gameplay::NodeBase::SCREEN_MISSING_KEY);
    for (int world = 0; world < WorldMapData::WORLD_COUNT; ++world) {
        // Called for the errors it adds; any result is dropped.
        WorldMapData::Load(resources, world, errors);
    }
    for (std::string& error : errors) {
        data.Report(std::move(error));
    }
}

} // namespace Vesk::Core
