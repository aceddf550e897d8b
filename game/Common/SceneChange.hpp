#pragma once

// What every scene change does before it starts: the old scene's navigation groups
// go, and the input manager learns whether the next scene is gameplay.

#include <functional>
#include <string>

namespace Vesk::Common {

class SceneChange
{
public:
    static void Prepare(bool isGameplayScene);
    // Covers the screen with the scene fade, then loads the scene by name; without a
    // fade manager it loads at once.
    static void FadeToScene(const std::string& sceneName, bool isGameplayScene);
};

} // namespace Vesk::Common
