#pragma once

// The platform games service: sign in, the signed-in player's achievements, and
// unlocking one. Answers come through callbacks, on the main thread, either at once
// or on a later frame. The local backend keeps unlocks in a file; the null backend
// answers as a test scripts it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::games {

enum class SignInStatus
{
    Success,
    Canceled,
    Failed
};

std::string_view ToString(SignInStatus status);

struct PlatformAchievement
{
    std::string Id;
    bool Completed = false;
};

class GamesBackend
{
public:
    using SignInDone = std::function<void(SignInStatus)>;
    // No list (nullopt) when the service could not give one.
    using ListDone = std::function<void(std::optional<std::vector<PlatformAchievement>>)>;
    using UnlockDone = std::function<void(bool success)>;

    virtual ~GamesBackend() = default;
    virtual void SignIn(SignInDone done) = 0;
    virtual void LoadAchievements(ListDone done) = 0;
    virtual void Unlock(const std::string& platformId, UnlockDone done) = 0;
    // Delivers answers that wait for a later frame; called once per frame.
    virtual void Poll() {}
};

// "null" gives the scriptable backend; anything else the local file beside the save.
std::unique_ptr<GamesBackend> CreateGamesBackend(std::string_view kind, const std::filesystem::path& unlockFile);

} // namespace engine::games
