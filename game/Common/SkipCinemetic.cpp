/*
 * Leaves the cinematic through one latch: BeginLeaving prepares the input, Destination picks the
 * scene from the save, and Load runs at once or as the fade's callback.
 */
#include "game/Common/SkipCinemetic.hpp"

#include "engine/core/Engine.hpp"
#include "game/Common/SceneChange.hpp"
#include "game/Common/SceneTransitionManager.hpp"
#include "game/Common/VeskSaveManager.hpp"

namespace Vesk::Common {

std::string SkipCinemetic::Destination()
{
    const auto* save = VeskSaveManager::Instance();
    // A missing save manager or key counts as not passed and leads to the tutorial.
    const bool passed = save != nullptr && save->GetInt(PASS_TUTOR_KEY, 0) != 0;
    return passed ? WORLD_MAP_SCENE : TUTORIAL_SCENE;
}

bool SkipCinemetic::BeginLeaving()
{
    if (_isLeaving) {
        return false;
    }
    // The flag is not lowered again, so a second press cannot replace the callback of the running
    // fade.
    _isLeaving = true;
    // Both destinations are gameplay scenes.
    SceneChange::Prepare(true);
    return true;
}

void SkipCinemetic::Skip()
{
    if (!BeginLeaving()) {
        return;
    }
    const std::string scene = Destination();
    if (auto* fade = SceneTransitionManager::Instance()) {
        // The callback outlives nothing it needs: it carries its own loader.
        fade->FadeIn([loader = SceneLoader, scene] { Load(loader, scene); });
    } else {
        // Without a fade manager the skip still works, only without the fade.
        Load(SceneLoader, scene);
    }
}

void SkipCinemetic::AdvanceNow()
{
    if (BeginLeaving()) {
        Load(SceneLoader, Destination());
    }
}

void SkipCinemetic::Load(const SceneLoaderFunction& loader, const std::string& scene)
{
    if (loader) {
        loader(scene);
    } else {
        engine::Engine::Current().LoadScene(scene);
    }
}

} // namespace Vesk::Common
