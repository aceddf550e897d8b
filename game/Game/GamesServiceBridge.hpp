#pragma once

// Between the achievements and the platform games service: signs in once, takes
// over the achievements the service lists as unlocked, and asks it to unlock one by
// the row's desktop store id.

#include "engine/core/Singleton.hpp"
#include "engine/games/GamesBackend.hpp"

#include <functional>
#include <string>

namespace Vesk::Core {

enum class GamesServiceResult
{
    Success = 0,
    Failed = 1
};

class GamesServiceBridge final : public engine::Singleton<GamesServiceBridge>
{
public:
    using ReportAchievementComplete = std::function<void(GamesServiceResult)>;

    // The live bridge; made on a new "GamesServiceBridge" object when there is none.
    static GamesServiceBridge& Instance();

    void Init();
    void ReportAchievement(const std::string& achievementID, ReportAchievementComplete callback);
    bool HasLoadedPlatformAchievements() const { return _hasLoadedPlatformAchievements; }
    // Nothing to reset on the desktop.
    void ResetPlatformAchievementsForDebug() {}

private:
    void OnAchievementsLoaded(const std::optional<std::vector<engine::games::PlatformAchievement>>& list);

    bool _hasLoadedPlatformAchievements = false;
    bool _initRequested = false;
};

} // namespace Vesk::Core
