#include "game/Scenes/GameScenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/Scenes/StartScene.hpp"

namespace Vesk {

void RegisterGameScenes(engine::Engine& engine)
{
    engine.RegisterScene(START_SCENE_NAME, START_SCENE_INDEX, BuildStartScene);
}

} // namespace Vesk
