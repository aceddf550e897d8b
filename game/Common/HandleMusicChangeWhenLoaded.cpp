/*
 * Passes the scene's music type to the game data once, when it exists.
 */
#include "game/Common/HandleMusicChangeWhenLoaded.hpp"

#include "game/Game/GameData.hpp"

namespace Vesk::Common {

void HandleMusicChangeWhenLoaded::Start()
{
    if (auto* data = Core::GameData::Instance()) {
        data->ChangeMusic(_musicType);
    }
}

} // namespace Vesk::Common
