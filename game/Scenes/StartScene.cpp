#include "game/Scenes/StartScene.hpp"

#include "engine/core/Scene.hpp"

namespace Vesk {

void BuildStartScene(engine::Scene& scene)
{
    scene.CreateObject("StartScreen");
}

} // namespace Vesk
