#pragma once

// The codex order of "UnitCodexOrder": unit ids in codex order, and the ids left out of
// the codex completeness check. Both are empty when the text leaves them out.

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Vesk::Core {

struct UnitCodexOrderConfig
{
    static constexpr std::string_view RESOURCE_PATH = "UnitCodexOrder";

    std::vector<int> UnitIds;
    std::vector<int> HiddenUnitIds;

    // The config of the resource; nothing when it is missing, blank or does not parse.
    static std::optional<UnitCodexOrderConfig> Load(const engine::Resources& resources);
};

} // namespace Vesk::Core
