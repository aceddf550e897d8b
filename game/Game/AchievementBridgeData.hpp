#pragma once

// The ids one achievement has on each platform's games service.

#include <string>

namespace Vesk::Core {

struct AchievementBridgeData
{
    std::string id;
    std::string desktopStoreID;
    std::string androidID;
    std::string iosID;
};

} // namespace Vesk::Core
