#include "engine/games/null/NullGamesBackend.hpp"

#include <utility>

namespace engine::games {

void NullGamesBackend::Answer(std::function<void()> answer)
{
    if (Deferred) {
        _pending.push_back(std::move(answer));
    } else {
        answer();
    }
}

void NullGamesBackend::SignIn(SignInDone done)
{
    ++SignInRequests;
    Answer([done = std::move(done), status = SignInAnswer] { done(status); });
}

void NullGamesBackend::LoadAchievements(ListDone done)
{
    Answer([done = std::move(done), list = ListAnswer] { done(list); });
}

void NullGamesBackend::Unlock(const std::string& platformId, UnlockDone done)
{
    UnlockRequests.push_back(platformId);
    Answer([done = std::move(done), success = !FailingUnlocks.contains(platformId)] { done(success); });
}

bool NullGamesBackend::Deliver()
{
    // Answers may ask for more; those wait for the next delivery.
    const auto answers = std::exchange(_pending, {});
    for (const auto& answer : answers) {
        answer();
    }
    return !answers.empty();
}

} // namespace engine::games
