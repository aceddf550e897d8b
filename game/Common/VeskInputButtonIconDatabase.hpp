#pragma once

// The button-icon database: for every shortcut command, the input of each device
// family that triggers it, and per family the glyph and control path of each
// input. Loaded once from the resource "VeskInputButtonIconDatabase".

#include "game/Common/VeskInputIconCategory.hpp"
#include "game/Common/VeskInputIconDeviceLibrary.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Common {

class VeskInputButtonIconDatabase
{
public:
    static constexpr std::string_view DefaultResourcePath = "VeskInputButtonIconDatabase";

    std::vector<VeskInputIconDeviceLibrary> inputLibraries;
    std::vector<VeskInputIconCategory> categories;

    // The cached default database, loaded on first use; null (and tried again next time) when it cannot load.
    static const VeskInputButtonIconDatabase* Default();
    // Replaces the cached default; nothing makes the next use load it again (test reset).
    static void SetDefault(std::optional<VeskInputButtonIconDatabase> database);
    // The database in the JSON; entries that cannot be read are logged and left out.
    static VeskInputButtonIconDatabase FromJson(const nlohmann::json& document);

    const std::vector<VeskInputIconCategory>& Categories() const { return categories; }
    const std::vector<VeskInputIconDeviceLibrary>& InputLibraries() const { return inputLibraries; }
    // The first command with exactly that id among the categories of that value; null for a blank id.
    const VeskInputIconCommand* TryGetCommand(VeskInputIconSceneCategory category, std::string_view commandId) const;
    // The first option with exactly that id among the libraries of that device; null for a blank id.
    const VeskInputIconOption* TryGetInputOption(VeskInputIconDevice device, std::string_view inputId) const;
    // The option's glyph (even an empty one) when the option exists, else the fallback; empty for a blank id.
    std::string GetIconString(VeskInputIconDevice device, std::string_view inputId, std::string_view fallback) const;
    // The same, for a chord: the first glyph directly followed by the second.
    std::string GetIconString(VeskInputIconDevice device, std::string_view inputId, std::string_view secondInputId,
                              bool useDoubleInput, std::string_view fallback) const;
    // A copy of the set with each glyph text the one to show, the set's own text as fallback.
    VeskInputIconSet ResolveIconSet(const VeskInputIconSet& iconSet) const;
};

} // namespace Vesk::Common
