/*
 * Reads two lists of unit ids from one JSON text resource. Load decides whether there is a usable
 * JSON object at all and gives nothing otherwise. ReadIds then takes each list on its own, so a
 * bad list or entry costs only itself and a logged warning.
 */
#include "game/Game/UnitCodexOrderConfig.hpp"

#include "engine/core/JsonInt.hpp"
#include "engine/core/Log.hpp"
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
    const auto& list = root.at(name);
    if (!list.is_array()) {
        engine::Log::Warning(std::string("UnitCodexOrder: ") + name + " is not a list; it was skipped");
        return ids;
    }
    for (const auto& id : list) {
        const auto number = engine::JsonToInt32(id);
        if (!number) {
            engine::Log::Warning(std::string("UnitCodexOrder: an entry of ") + name + " is not a unit id (" +
                                 id.dump() + "); it was skipped");
            continue;
        }
        // Order and repeated ids are kept, and a skipped entry leaves no gap: the ids after it
        // move up one place.
        ids.push_back(*number);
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
    // Malformed text makes parse throw; the catch turns that into the same empty result as a
    // missing resource.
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
