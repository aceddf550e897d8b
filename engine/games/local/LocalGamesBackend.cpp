#include "engine/games/local/LocalGamesBackend.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <fstream>

namespace engine::games {

void LocalGamesBackend::SignIn(SignInDone done)
{
    done(SignInStatus::Success);
}

std::vector<std::string> LocalGamesBackend::ReadUnlocks() const
{
    std::vector<std::string> ids;
    std::ifstream file(_file);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            ids.push_back(line);
        }
    }
    return ids;
}

void LocalGamesBackend::LoadAchievements(ListDone done)
{
    std::vector<PlatformAchievement> list;
    for (std::string& id : ReadUnlocks()) {
        list.push_back({std::move(id), true});
    }
    done(std::move(list));
}

void LocalGamesBackend::Unlock(const std::string& platformId, UnlockDone done)
{
    const auto ids = ReadUnlocks();
    if (std::find(ids.begin(), ids.end(), platformId) == ids.end()) {
        std::error_code error;
        if (_file.has_parent_path()) {
            std::filesystem::create_directories(_file.parent_path(), error);
        }
        std::ofstream file(_file, std::ios::app);
        file << platformId << '\n';
        if (!file.flush()) {
            Log::Error("The achievement \"" + platformId + "\" could not be written to \"" + _file.string() + "\"");
            done(false);
            return;
        }
        Log::Info("Achievement unlocked: " + platformId);
    }
    done(true);
}

} // namespace engine::games
