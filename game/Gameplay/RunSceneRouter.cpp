/*
 * Links the battle manager on the same object to the run: a scene request arrives as an event, and
 * Route turns its text into a scene change on the current session. The subscription lasts from
 * enable to disable.
 */
#include "game/Gameplay/RunSceneRouter.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

bool RunSceneRouter::Route(const std::string& request)
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return false;
    }
    Session& run = data->CurrentSession;
    if (request == "WorldMap") {
        run.GoToWorldMap();
    } else if (request == "Title") {
        run.GoToTitleScene();
    } else if (request == "Ending") {
        run.GoToEnding();
    } else {
        return false;
    }
    return true;
}

void RunSceneRouter::OnEnable()
{
    // Without the manager on this object nothing is subscribed, and Route still works when called
    // directly.
    if (auto* manager = GetGameObject().GetComponent<ViraDuravoGameManager>()) {
        _requests = manager->OnSceneRequested.Subscribe([](const std::string& request) { Route(request); });
    }
}

void RunSceneRouter::OnDisable()
{
    _requests.Reset();
}

} // namespace Vesk::Gameplay
