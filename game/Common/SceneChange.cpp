#include "game/Common/SceneChange.hpp"

#include "engine/core/Engine.hpp"
#include "game/Common/SceneTransitionManager.hpp"
#include "game/Common/VeskInputManager.hpp"

namespace Vesk::Common {

void SceneChange::Prepare(bool isGameplayScene)
{
    if (auto* input = VeskInputManager::Instance()) {
        input->ClearNavigation();
        input->SetIsGameplayScene(isGameplayScene);
    }
}

void SceneChange::FadeToScene(const std::string& sceneName, bool isGameplayScene)
{
    Prepare(isGameplayScene);
    const auto load = [sceneName] { engine::Engine::Current().LoadScene(sceneName); };
    if (auto* fade = SceneTransitionManager::Instance()) {
        fade->FadeIn(load);
    } else {
        load();
    }
}

} // namespace Vesk::Common
