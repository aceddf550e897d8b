/*
 * Links the achievement records with the platform's own list in both directions. Init signs in,
 * then loads the platform's list, and OnAchievementsLoaded merges it into the AchievementManager
 * before pending achievements are reported back. ReportAchievement goes the other way and unlocks
 * a single one. The backend answers through callbacks, so the sign-in steps look up the bridge
 * again when an answer arrives.
 */
#include "game/Game/GamesServiceBridge.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/games/GamesService.hpp"
#include "game/Game/AchievementManager.hpp"

namespace Vesk::Core {

GamesServiceBridge& GamesServiceBridge::Instance()
{
    if (auto* bridge = engine::Singleton<GamesServiceBridge>::Instance()) {
        return *bridge;
    }
    return engine::Engine::Current().ActiveScene().CreateObject("GamesServiceBridge").AddComponent<GamesServiceBridge>();
}

void GamesServiceBridge::Init()
{
    if (_initRequested) {
        return;
    }
    // Set before the service is looked up, so a missing service or a failed sign-in is not tried
    // again by a later Init on this bridge.
    _initRequested = true;
    auto* service = engine::games::GamesService::Find();
    if (service == nullptr) {
        engine::Log::Info("Games service sign-in skipped: no games service is running");
        return;
    }
    service->Backend().SignIn([](engine::games::SignInStatus status) {
        // Looked up here instead of capturing this, because the bridge may be gone when the answer
        // comes. The base class's Instance is used since the bridge's own would create a new
        // object.
        auto* bridge = engine::Singleton<GamesServiceBridge>::Instance();
        auto* games = engine::games::GamesService::Find();
        if (bridge == nullptr || games == nullptr) {
            return;
        }
        if (status != engine::games::SignInStatus::Success) {
            engine::Log::Warning("Games service sign-in failed: " + std::string(engine::games::ToString(status)));
            return;
        }
        engine::Log::Info("Signed in to the games service");
        games->Backend().LoadAchievements([](const auto& list) {
            if (auto* again = engine::Singleton<GamesServiceBridge>::Instance()) {
                again->OnAchievementsLoaded(list);
            }
        });
    });
}

void GamesServiceBridge::OnAchievementsLoaded(
    const std::optional<std::vector<engine::games::PlatformAchievement>>& list)
{
    if (!list) {
        engine::Log::Warning("OnAndroidAchievementsLoaded: received null achievements array.");
        return;
    }
    engine::Log::Info("Games service listed " + std::to_string(list->size()) + " achievements");
    // Set even when no manager exists below; a null list leaves it false, while an empty list
    // counts as loaded.
    _hasLoadedPlatformAchievements = true;
    auto* manager = AchievementManager::Instance();
    if (manager == nullptr) {
        return;
    }
    bool changed = false;
    for (const auto& achievement : *list) {
        if (achievement.Completed) {
            // The call stands left of the || so that it runs for each completed achievement; the
            // other way round, the first change would short-circuit the rest. Saving waits until
            // after the loop, so many changes cost one save.
            changed = manager->CheckRecordFromDesktopStore(achievement.Id) || changed;
        }
    }
    if (changed) {
        manager->Save();
    }
    manager->CheckMetaAchievement();
    manager->ReportPendingAchievements();
}

void GamesServiceBridge::ReportAchievement(const std::string& achievementID, ReportAchievementComplete callback)
{
    // Wraps the callback, which may be empty. When the id or the service is not found, it runs
    // before ReportAchievement returns.
    const auto answer = [callback](GamesServiceResult result) {
        if (callback) {
            callback(result);
        }
    };
    AchievementBridgeData bridge;
    const auto* manager = AchievementManager::Instance();
    if (manager == nullptr || !manager->TryGetAchievementBridgeData(achievementID, bridge)) {
        engine::Log::Warning("ReportAchievement: no bridge data found for id=" + achievementID);
        answer(GamesServiceResult::Failed);
        return;
    }
    auto* service = engine::games::GamesService::Find();
    if (service == nullptr) {
        engine::Log::Warning("ReportAchievement: no games service to unlock " + bridge.desktopStoreID);
        answer(GamesServiceResult::Failed);
        return;
    }
    // Captures copies, because bridge is a local that ends with this method while the backend may
    // answer later.
    service->Backend().Unlock(bridge.desktopStoreID, [answer, platformId = bridge.desktopStoreID](bool success) {
        if (success) {
            engine::Log::Info("ReportAchievement: unlocked " + platformId);
        } else {
            engine::Log::Warning("ReportAchievement: the games service refused " + platformId);
        }
        answer(success ? GamesServiceResult::Success : GamesServiceResult::Failed);
    });
}

} // namespace Vesk::Core
