// The run's scene changes: into the story battle, the world map, the title and the ending.

#include "game/Gameplay/Session.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/Common/SceneTransitionManager.hpp"
#include "game/Common/SceneChange.hpp"
#include "game/Game/GameData.hpp"

#include <variant>

namespace Vesk::Gameplay {
namespace {

// Build indexes are matched by number in the engine's scene list, so they must follow any
// reordering of the scenes there.
constexpr int TITLE_BUILD_INDEX = 1;
constexpr int STORY_BATTLE_BUILD_INDEX = 3;
constexpr const char* ENDING_SCENE = "Ending";

using SceneKey = std::variant<std::string, int>;

std::string Describe(const SceneKey& scene)
{
    if (const auto* name = std::get_if<std::string>(&scene)) {
        return "Scene \"" + *name + "\"";
    }
    return "Scene with build index " + std::to_string(std::get<int>(scene));
}

// Common path of all scene changes. It checks that the scene exists before the fade starts, so an
// unknown scene logs an error and leaves the current one running.
void FadeThenLoad(const SceneKey& scene)
{
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    auto& engine = engine::Engine::Current();
    const bool known = std::visit([&engine](const auto& key) { return engine.HasScene(key); }, scene);
    if (!known) {
        engine::Log::Error(Describe(scene) + " is not built yet; the game stays in \"" +
                           engine.ActiveScene().GetName() + "\"");
        return;
    }
    // The scene key is captured by value because the fade may call this after the function has
    // returned, when the reference parameter is gone.
    const auto load = [scene] {
        std::visit([](const auto& key) { engine::Engine::Current().LoadScene(key); }, scene);
    };
    // The fade is optional: without a transition manager the scene loads at once.
    if (auto* fade = Common::SceneTransitionManager::Instance()) {
        fade->FadeIn(load);
    } else {
        load();
    }
}

} // namespace

// The first world has no number in its name: 0 gives "WorldMap", 2 gives "WorldMap2".
std::string Session::WorldMapSceneName(int worldIndex)
{
    return worldIndex == 0 ? std::string("WorldMap") : "WorldMap" + std::to_string(worldIndex);
}

void Session::LoadBattleScene()
{
    // Only the battle passes true; the map and the title pass false, and the ending makes no such
    // call.
    Common::SceneChange::Prepare(true);
    FadeThenLoad(STORY_BATTLE_BUILD_INDEX);
}

void Session::GoToWorldMap()
{
    Common::SceneChange::Prepare(false);
    FadeThenLoad(WorldMapSceneName(WorldIndex));
}

void Session::GoToTitleScene()
{
    if (auto* data = Core::GameData::Instance()) {
        data->StopMusic();
    }
    Common::SceneChange::Prepare(false);
    FadeThenLoad(TITLE_BUILD_INDEX);
}

void Session::GoToEnding()
{
    FadeThenLoad(std::string(ENDING_SCENE));
}

} // namespace Vesk::Gameplay
