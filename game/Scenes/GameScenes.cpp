/*
 * Pairs each scene name with the function that builds it. The start, title and story battle scenes
 * pass an index constant, while the others are registered with -1. The two battle scenes share one
 * builder and differ in the config handed to it.
 */
#include "game/Scenes/GameScenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/Gameplay/Session.hpp"
#include "game/Common/SkipCinemetic.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/StartScene.hpp"
#include "game/Scenes/StoryBattleConfig.hpp"
#include "game/Scenes/TitleScene.hpp"
#include "game/Scenes/TutorialScene.hpp"
#include "game/Scenes/WorldMapData.hpp"
#include "game/Scenes/WorldMapScene.hpp"

namespace Vesk {

void RegisterGameScenes(engine::Engine& engine)
{
    engine.RegisterScene(START_SCENE_NAME, START_SCENE_INDEX, BuildStartScene);
    engine.RegisterScene(TITLE_SCENE_NAME, TITLE_SCENE_INDEX, BuildTitleScene);
    engine.RegisterScene(STORY_BATTLE_SCENE_NAME, STORY_BATTLE_SCENE_INDEX,
                         [](engine::Scene& scene) { BuildBattleScene(scene, StoryBattleConfig({})); });
    engine.RegisterScene(VERSUS_BATTLE_SCENE_NAME, -1, [](engine::Scene& scene) {
        // Made inside the builder, so each build starts from a default choice with only Versus
        // set.
        BattleDeckChoice choice;
        choice.Versus = true;
        BuildBattleScene(scene, VersusBattleConfig(choice));
    });
    engine.RegisterScene(Common::SkipCinemetic::TUTORIAL_SCENE, -1, BuildTutorialScene);
    // ===== World maps (WorldMapScene.cpp)
    for (int world = 0; world < WorldMapData::WORLD_COUNT; ++world) {
        // The world number is captured by copy, since each builder needs its own after the loop
        // variable is gone.
        engine.RegisterScene(Gameplay::Session::WorldMapSceneName(world), -1,
                             [world](engine::Scene& scene) { BuildWorldMapScene(scene, world); });
    }
}

} // namespace Vesk
