#pragma once

// The start screen, the first scene of the process: it creates the long-lived
// services, shows the game's name and waits for any button.

namespace engine {
class Scene;
}

namespace Vesk {

inline constexpr const char* START_SCENE_NAME = "StartScene";
// The start screen's canvas and its hint line, which the screenshot checker looks for.
inline constexpr const char* START_SCREEN_NAME = "StartScreen";
inline constexpr const char* PRESS_ANY_BUTTON_NAME = "PressAnyButton";

void BuildStartScene(engine::Scene& scene);

} // namespace Vesk
