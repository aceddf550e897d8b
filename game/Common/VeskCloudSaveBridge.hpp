#pragma once

// The hook for a cloud copy of the save file. This platform has no cloud: loading
// finds nothing and uploading does nothing. Reading Instance creates the bridge's
// object when none exists.

#include "engine/core/Singleton.hpp"
#include "game/Common/CloudSaveSnapshot.hpp"

#include <optional>
#include <string_view>

namespace Vesk::Common {

class VeskCloudSaveBridge : public engine::Singleton<VeskCloudSaveBridge>
{
public:
    // The bridge, created on a new object "VeskCloudSaveBridge" when there is none.
    static VeskCloudSaveBridge& Instance();

    // The cloud copy; nothing on this platform.
    virtual std::optional<CloudSaveSnapshot> TryLoadFromCloud() { return std::nullopt; }
    // Uploads the save text; nothing on this platform.
    virtual void SaveToCloud(std::string_view) {}
};

} // namespace Vesk::Common
