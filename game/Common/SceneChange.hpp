#pragma once

// What every scene change does before it starts: the old scene's navigation groups
// go, and the input manager learns whether the next scene is gameplay.

namespace Vesk::Common {

class SceneChange
{
public:
    static void Prepare(bool isGameplayScene);
};

} // namespace Vesk::Common
