#include "game/Scenes/GameScenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/Common/SkipCinemetic.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/StartScene.hpp"
#include "game/Scenes/StoryBattleConfig.hpp"
#include "game/Scenes/TitleScene.hpp"
#include "game/Scenes/TutorialScene.hpp"

namespace Vesk {

void RegisterGameScenes(engine::Engine& engine)
{
    engine.RegisterScene(START_SCENE_NAME, START_SCENE_INDEX, BuildStartScene);
    engine.RegisterScene(TITLE_SCENE_NAME, TITLE_SCENE_INDEX, BuildTitleScene);
    engine.RegisterScene(STORY_BATTLE_SCENE_NAME, STORY_BATTLE_SCENE_INDEX,
                         [](engine::Scene& scene) { BuildBattleScene(scene, StoryBattleConfig({})); });
    engine.RegisterScene(VERSUS_BATTLE_SCENE_NAME, -1, [](engine::Scene& scene) {
        BattleDeckChoice choice;
        choice.Versus = true;
        BuildBattleScene(scene, VersusBattleConfig(choice));
    });
    engine.RegisterScene(Common::SkipCinemetic::TUTORIAL_SCENE, -1, BuildTutorialScene);
}

} // namespace Vesk
