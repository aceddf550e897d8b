#pragma once

// One achievement of the definition table, and the platform ids of one row.

#include <string>

namespace Vesk::Core {

struct AchievementData
{
    std::string id;
    std::string name;
    // A counted achievement is reached when its record's counter reaches value.
    bool isCounter = false;
    int value = -1;
};

} // namespace Vesk::Core
