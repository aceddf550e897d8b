#pragma once

// The achievements "0" to "26": one progress record per achievement in the save,
// each granted one reported to the games service until the service confirms it.
// The last one, "26", is granted here once every other one has been.

#include "engine/core/Singleton.hpp"
#include "game/Game/AchievementBridgeData.hpp"
#include "game/Game/AchievementData.hpp"
#include "game/Game/AchievementRecordData.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Core {

class AchievementManager final : public engine::Singleton<AchievementManager>
{
public:
    static constexpr const char* LastAchievementId = "26";
    static constexpr const char* TABLE_RESOURCE = "AchievementData";
    static constexpr const char* SAVE_KEY = "AchievementRecordDatas";

    std::vector<AchievementData> AchievementDatas;
    std::vector<AchievementBridgeData> AchievementBridgeDatas;
    std::vector<AchievementRecordData> AchievementRecordDatas;

    // One row of the table into fields: commas inside double quotes stay, "" inside quotes is one quote.
    static std::vector<std::string> ParseLine(std::string_view row);

    void Record(const std::string& achievementID, int addCounter);
    void Save();
    void ReportPendingAchievements();
    bool CheckRecordFromAndroid(const std::string& platformId);
    bool CheckRecordFromDesktopStore(const std::string& platformId);
    bool CheckRecordFromIOS(const std::string& platformId);
    bool ReconcileRecordsFromDesktopStore(const std::vector<std::string>& platformIds);
    bool TryGetAchievementBridgeData(const std::string& id, AchievementBridgeData& out) const;
    void CheckMetaAchievement();

protected:
    void AwakeInstance() override;

private:
    using BridgeMap = std::map<std::string, AchievementBridgeData, std::less<>>;

    void Load();
    AchievementRecordData* FindRecord(std::string_view id);
    void Report(const std::string& id);
    bool CheckRecordFrom(const BridgeMap& map, const std::string& platformId);

    std::map<std::string, AchievementData, std::less<>> _achievementDataById;
    BridgeMap _achievementBridgeById;
    BridgeMap _achievementBridgeByDesktopStoreId;
    BridgeMap _achievementBridgeByAndroidId;
    BridgeMap _achievementBridgeByIosId;
};

} // namespace Vesk::Core
