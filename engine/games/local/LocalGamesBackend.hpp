#pragma once

// The desktop's games service: signing in always works, and each unlocked platform
// id is a line of a text file beside the save, logged when it is added.

#include "engine/games/GamesBackend.hpp"

namespace engine::games {

class LocalGamesBackend final : public GamesBackend
{
public:
    explicit LocalGamesBackend(std::filesystem::path file) : _file(std::move(file)) {}

    void SignIn(SignInDone done) override;
    void LoadAchievements(ListDone done) override;
    void Unlock(const std::string& platformId, UnlockDone done) override;

private:
    std::vector<std::string> ReadUnlocks() const;

    std::filesystem::path _file;
};

} // namespace engine::games
