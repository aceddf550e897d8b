#pragma once

namespace Vesk::Common {

// Where a shortcut command belongs.
enum class VeskInputIconSceneCategory
{
    TitleScreen = 0,
    WorldMap = 1,
    Battle = 2
};

} // namespace Vesk::Common
