#include "game/UI/ShowWhenLevelUpReady.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk::UI {

void ShowWhenLevelUpReady::Start()
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr || data->CurrentSession.EXP < data->CurrentSession.ExpForNextLevel()) {
        GetGameObject().SetActive(false);
    }
}

} // namespace Vesk::UI
