#pragma once

// The local versus scene built headless at a screenshot's size, for the programs that
// check a screenshot of it: its camera says where each tile is drawn.

#include "engine/core/Engine.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/GameScenes.hpp"

#include <memory>

namespace test {

inline constexpr int SHOT_WIDTH = 1280;
inline constexpr int SHOT_HEIGHT = 720;

// Runs the start scene's first frame, as the game does, then loads the versus scene and
// runs one frame of it; gives the render service whose camera frames the board.
inline engine::render::RenderService& LoadVersusScene(engine::Engine& engine)
{
    constexpr float FRAME = 1.0f / 60.0f;
    Vesk::Common::VeskSaveManager::Configure(Vesk::Common::SaveConfig::FromEnvironment());
    auto& render = engine.AddService(std::make_unique<engine::render::RenderService>(
        std::make_unique<engine::render::NullRenderer>(engine::Vector2{SHOT_WIDTH, SHOT_HEIGHT})));
    Vesk::RegisterGameScenes(engine);
    engine.LoadScene(Vesk::START_SCENE_INDEX);
    engine.ProcessPendingSceneLoad();
    engine.RunFrame(FRAME);
    engine.LoadScene(Vesk::VERSUS_BATTLE_SCENE_NAME);
    engine.ProcessPendingSceneLoad();
    engine.RunFrame(FRAME);
    return render;
}

// Where a world point is drawn: x and the row counted from the picture's top; false off the picture.
inline bool ShotPixelOf(engine::render::RenderService& render, engine::Vector2 world, int& x, int& top)
{
    const engine::Vector2 at = render.MainCamera().WorldToScreen(world);
    x = static_cast<int>(at.x);
    top = SHOT_HEIGHT - 1 - static_cast<int>(at.y);
    return x >= 0 && top >= 0 && x < SHOT_WIDTH && top < SHOT_HEIGHT;
}

} // namespace test
