#pragma once

// A games service for tests: it answers as the test scripts it, at once or, with
// Deferred set, only when the test calls Deliver (or the frame loop polls).

#include "engine/games/GamesBackend.hpp"

#include <set>

namespace engine::games {

class NullGamesBackend final : public GamesBackend
{
public:
    SignInStatus SignInAnswer = SignInStatus::Success;
    std::optional<std::vector<PlatformAchievement>> ListAnswer = std::vector<PlatformAchievement>{};
    // Platform ids whose unlock fails.
    std::set<std::string> FailingUnlocks;
    // Answers wait for Deliver instead of running inside the call.
    bool Deferred = false;
    // Every unlock asked for, in order.
    std::vector<std::string> UnlockRequests;
    int SignInRequests = 0;

    void SignIn(SignInDone done) override;
    void LoadAchievements(ListDone done) override;
    void Unlock(const std::string& platformId, UnlockDone done) override;
    // Runs the waiting answers in the order they were asked for; false when none waited.
    bool Deliver();
    // Deferred answers run only when the test says so.
    void Poll() override {}

private:
    void Answer(std::function<void()> answer);

    std::vector<std::function<void()>> _pending;
};

} // namespace engine::games
