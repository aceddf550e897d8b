#include "game/UI/HideWhenNotVuror.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk::UI {

void HideWhenNotVuror::Start()
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr || data->CurrentSession.Faction != VUROR_FACTION) {
        GetGameObject().SetActive(false);
    }
}

} // namespace Vesk::UI
