#pragma once

// The title scene at build index 1. The title menu is not built yet: the scene
// says that it stands in for it.

namespace engine {
class Scene;
}

namespace Vesk {

inline constexpr const char* TITLE_SCENE_NAME = "TitleScene";
inline constexpr int TITLE_SCENE_INDEX = 1;

void BuildTitleScene(engine::Scene& scene);

} // namespace Vesk
