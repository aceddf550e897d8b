/*
 * Groups the shortcut commands that belong to one scene category, each command carrying its inputs
 * per device family.
 */
#pragma once

#include "game/Common/VeskInputIconCommand.hpp"
#include "game/Common/VeskInputIconSceneCategory.hpp"

#include <vector>

namespace Vesk::Common {

struct VeskInputIconCategory
{
    VeskInputIconSceneCategory category = VeskInputIconSceneCategory::TitleScreen;
    std::vector<VeskInputIconCommand> commands;
};

} // namespace Vesk::Common
