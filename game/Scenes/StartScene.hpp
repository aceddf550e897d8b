#pragma once

// The start screen: the first scene of the process.

namespace engine {
class Scene;
}

namespace Vesk {

inline constexpr const char* START_SCENE_NAME = "StartScene";

void BuildStartScene(engine::Scene& scene);

} // namespace Vesk
