/*
 * Passes the invite link to the game data's opener; without an opener the link is logged, and an
 * empty link gives a warning.
 */
#include "game/Game/Community.hpp"

#include "engine/core/Log.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk::Core {

void Community::ChatLink() const
{
    if (InviteLink.empty()) {
        engine::Log::Warning("No community link is set");
    } else if (GameData::UrlOpener) {
        GameData::UrlOpener(InviteLink);
    } else {
        engine::Log::Info("Community link: " + InviteLink);
    }
}

} // namespace Vesk::Core
