/*
 * Refuses the device-change subscription without game data or in debug mode; enabling still writes
 * the glyph once.
 */
#include "game/Common/VeskInputButtonIcon.hpp"

#include "game/Game/GameData.hpp"

namespace Vesk::Common {

bool VeskInputButtonIcon::MayRegister() const
{
    const Core::GameData* data = Core::GameData::Instance();
    return data != nullptr && !data->isDebugMode;
}

} // namespace Vesk::Common
