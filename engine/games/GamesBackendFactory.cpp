#include "engine/games/GamesBackend.hpp"
#include "engine/games/local/LocalGamesBackend.hpp"
#include "engine/games/null/NullGamesBackend.hpp"

namespace engine::games {

std::unique_ptr<GamesBackend> CreateGamesBackend(std::string_view kind, const std::filesystem::path& unlockFile)
{
    if (kind == "null") {
        return std::make_unique<NullGamesBackend>();
    }
    return std::make_unique<LocalGamesBackend>(unlockFile);
}

} // namespace engine::games
