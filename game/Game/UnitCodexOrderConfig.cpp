#include "game/Game/UnitCodexOrderConfig.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Common/VeskUtils.hpp"

#include <nlohmann/json.hpp>

namespace Vesk::Core {
namespace {

std::vector<int> ReadIds(const nlohmann::json& root, const char* name)
{
    std::vector<int> ids;
    if (!root.contains(name)) {
        return ids;
    }
    for (const auto& id : root.at(name)) {
        ids.push_back(id.get<int>());
    }
    return ids;
}

} // namespace

std::optional<UnitCodexOrderConfig> UnitCodexOrderConfig::Load(const engine::Resources& resources)
{
    const auto text = resources.LoadText(RESOURCE_PATH);
    if (!text || Common::VeskUtils::Trim(*text).empty()) {
        return std::nullopt;
    }
    try {
        const auto root = nlohmann::json::parse(*text);
        if (!root.is_object()) {
            return std::nullopt;
        }
        return UnitCodexOrderConfig{ReadIds(root, "UnitIds"), ReadIds(root, "HiddenUnitIds")};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace Vesk::Core
