#include "game/Gameplay/Map/WorldTutorialManager.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Common/VeskSaveManager.hpp"

namespace Vesk::Core {

void WorldTutorialManager::Start()
{
    const auto* save = Common::VeskSaveManager::Instance();
    if (save != nullptr && save->GetInt(SEEN_KEY, 0) == 0 && _worldMapTutorial) {
        _worldMapTutorial->SetActive(true);
    }
}

} // namespace Vesk::Core
