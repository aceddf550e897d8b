/*
 * Keeps the achievement definitions from a CSV table and the player's records from the save, and
 * carries grants to the games service. A record moves from absent to isReported, which is the
 * saved grant, and then to reportSuccessed once the service confirms it. Record makes the grant,
 * Report sends it, and the answer saves the confirmation and checks whether the last achievement
 * is now due. The platform checks work the other way, bringing the records in line with what a
 * platform lists as unlocked.
 */
#include "game/Game/AchievementManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/GamesServiceBridge.hpp"

#include <set>

namespace Vesk::Core {

namespace {

// The loader reads up to fields[4], so a shorter row has to be skipped.
constexpr std::size_t MIN_FIELDS = 5;

// The rows are views into the text, which must outlive them. "a\r\nb\n" gives "a", "b" and a last
// empty row, which the loader skips. Quotes are not looked at, so a field cannot span two lines.
std::vector<std::string_view> SplitRows(std::string_view text)
{
    std::vector<std::string_view> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view row = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!row.empty() && row.back() == '\r') {
            row.remove_suffix(1);
        }
        rows.push_back(row);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return rows;
}

} // namespace

void AchievementManager::AwakeInstance()
{
    // The meta check needs the definitions and records loaded, and it may report through the
    // bridge, so it runs last.
    Load();
    GamesServiceBridge::Instance().Init();
    CheckMetaAchievement();
}

// Commas inside quotes belong to the field, and a doubled quote inside quotes stands for one. The
// row x,"a,b","c""d" gives x, then a,b and then c"d. An empty row still gives one empty field.
std::vector<std::string> AchievementManager::ParseLine(std::string_view row)
{
    std::vector<std::string> fields(1);
    bool inQuotes = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (c == '"') {
            if (inQuotes && i + 1 < row.size() && row[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == ',' && !inQuotes) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

void AchievementManager::Load()
{
    const auto text = engine::Engine::Current().GetResources().LoadText(TABLE_RESOURCE);
    // Returning before the clears keeps whatever definitions and records were already in memory.
    if (!text) {
        engine::Log::Error("AchievementData.csv not found in Resources!");
        return;
    }
    AchievementDatas.clear();
    AchievementBridgeDatas.clear();
    _achievementDataById.clear();
    _achievementBridgeById.clear();
    _achievementBridgeByDesktopStoreId.clear();
    _achievementBridgeByAndroidId.clear();
    _achievementBridgeByIosId.clear();
    const auto rows = SplitRows(*text);
    // Row 0 is skipped as the heading, so the index in the error message counts from the heading
    // as 0.
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const std::string_view row = rows[index];
        if (Common::VeskUtils::Trim(row).empty()) {
            continue;
        }
        const auto fields = ParseLine(row);
        if (fields.size() < MIN_FIELDS) {
            engine::Log::Error("Error parsing row " + std::to_string(index) + ": " + std::string(row) +
                               ". Parsed column count was " + std::to_string(fields.size()) +
                               ", expected at least 5.");
            continue;
        }
        AchievementData data{fields[0], fields[1]};
        AchievementDatas.push_back(data);
        // For a repeated id the last row wins in the maps keyed by id, while the lists keep both
        // rows.
        _achievementDataById[data.id] = data;
        const AchievementBridgeData bridge{fields[0], fields[2], fields[3], fields[4]};
        AchievementBridgeDatas.push_back(bridge);
        _achievementBridgeById[bridge.id] = bridge;
        // The first row with a platform id keeps it.
        for (auto [map, platformId] : {std::pair{&_achievementBridgeByDesktopStoreId, bridge.desktopStoreID},
                                       std::pair{&_achievementBridgeByAndroidId, bridge.androidID},
                                       std::pair{&_achievementBridgeByIosId, bridge.iosID}}) {
            if (!Common::VeskUtils::Trim(platformId).empty()) {
                map->try_emplace(platformId, bridge);
            }
        }
    }
    engine::Log::Info("Achievement definitions loaded from CSV with " + std::to_string(AchievementDatas.size()) +
                      " items.");
    try {
        auto* save = Common::VeskSaveManager::Instance();
        AchievementRecordDatas = save ? save->GetDataList<AchievementRecordData>(SAVE_KEY)
                                      : std::vector<AchievementRecordData>{};
        engine::Log::Info("AchievementRecordDatas loaded successfully with " +
                          std::to_string(AchievementRecordDatas.size()) + " items.");
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to load AchievementRecordDatas: ") + error.what() +
                           ". Starting with empty list.");
        AchievementRecordDatas.clear();
    }
}

// The pointer goes into the record list, so adding or erasing a record can invalidate it.
AchievementRecordData* AchievementManager::FindRecord(std::string_view id)
{
    for (auto& record : AchievementRecordDatas) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

void AchievementManager::Save()
{
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetDataList(SAVE_KEY, AchievementRecordDatas);
        save->Save();
    }
}

void AchievementManager::Record(const std::string& achievementID, int addCounter)
{
    if (Common::VeskUtils::Trim(achievementID).empty()) {
        return;
    }
    const auto definition = _achievementDataById.find(achievementID);
    if (definition == _achievementDataById.end()) {
        engine::Log::Warning("Attempted to record unknown achievement id='" + achievementID + "'.");
        return;
    }
    AchievementRecordData* record = FindRecord(achievementID);
    const bool isNew = record == nullptr;
    if (isNew) {
        AchievementRecordDatas.push_back({achievementID});
        // Taken after the push, since a growing vector may move its elements.
        record = &AchievementRecordDatas.back();
    }
    // A confirmed record is left alone only once the platform's achievements are loaded; until
    // then the call goes on and reports it again.
    if (record->reportSuccessed && GamesServiceBridge::Instance().HasLoadedPlatformAchievements()) {
        return;
    }
    bool counted = false;
    if (definition->second.isCounter) {
        // With a value of 10 and a counter of 8, adding 1 gives 9, which is saved without a grant;
        // adding 1 more gives 10 and goes on to the grant. Adding 0 to an existing record below
        // the value saves nothing.
        record->counter += addCounter;
        counted = addCounter != 0;
        if (record->counter < definition->second.value) {
            if (counted || isNew) {
                Save();
            }
            return;
        }
    }
    // The grant is saved before the report goes out, so a lost answer loses nothing.
    if (!record->isReported) {
        record->isReported = true;
        Save();
    } else if (counted || isNew) {
        Save();
    }
    Report(achievementID);
}

void AchievementManager::Report(const std::string& id)
{
    // The id is captured by value and the manager and record are looked up anew, because the
    // answer may come after this call has ended or the list has changed.
    GamesServiceBridge::Instance().ReportAchievement(id, [id](GamesServiceResult result) {
        auto* manager = Instance();
        AchievementRecordData* record = manager ? manager->FindRecord(id) : nullptr;
        // An answer for an already confirmed record stops here, so it neither saves again nor
        // repeats the meta check.
        if (result != GamesServiceResult::Success || record == nullptr || record->reportSuccessed) {
            return;
        }
        record->isReported = true;
        record->reportSuccessed = true;
        manager->Save();
        manager->CheckMetaAchievement();
    });
}

void AchievementManager::CheckMetaAchievement()
{
    if (!_achievementDataById.contains(LastAchievementId)) {
        engine::Log::Warning("Last achievement data is missing. Skipping meta achievement check.");
        return;
    }
    if (const auto* last = FindRecord(LastAchievementId); last != nullptr && last->reportSuccessed) {
        return;
    }
    // The last achievement does not count towards itself: 12 definitions need 11 grants. If it is
    // the sole definition, needed is 0 and the check stops, as it would otherwise be granted at
    // once.
    const int needed = static_cast<int>(AchievementDatas.size()) - 1;
    if (needed <= 0) {
        return;
    }
    int granted = 0;
    for (const auto& record : AchievementRecordDatas) {
        // A saved grant counts even while the service has not confirmed it.
        granted += record.id != LastAchievementId && (record.isReported || record.reportSuccessed) ? 1 : 0;
    }
    if (granted >= needed) {
        Record(LastAchievementId, 1);
    }
}

void AchievementManager::ReportPendingAchievements()
{
    // The ids are copied first, because an answer arriving within Report can lead to the meta
    // check, which may add a record and invalidate a running loop over the list.
    std::vector<std::string> pending;
    for (const auto& record : AchievementRecordDatas) {
        if (record.isReported && !record.reportSuccessed) {
            pending.push_back(record.id);
        }
    }
    for (const auto& id : pending) {
        Report(id);
    }
}

// Returns true when a record was added or changed. Nothing is saved here, so the caller has to
// save on true.
bool AchievementManager::CheckRecordFrom(const BridgeMap& map, const std::string& platformId)
{
    const auto row = Common::VeskUtils::Trim(platformId).empty() ? map.end() : map.find(platformId);
    if (row == map.end()) {
        return false;
    }
    AchievementRecordData* record = FindRecord(row->second.id);
    if (record == nullptr) {
        AchievementRecordDatas.push_back({row->second.id, true, true, 0});
        return true;
    }
    if (record->reportSuccessed) {
        return false;
    }
    // Both flags are set because the platform already holds the unlock; ReportPendingAchievements
    // then passes over the record.
    record->isReported = true;
    record->reportSuccessed = true;
    return true;
}

bool AchievementManager::CheckRecordFromAndroid(const std::string& platformId)
{
    return CheckRecordFrom(_achievementBridgeByAndroidId, platformId);
}

bool AchievementManager::CheckRecordFromDesktopStore(const std::string& platformId)
{
    return CheckRecordFrom(_achievementBridgeByDesktopStoreId, platformId);
}

bool AchievementManager::CheckRecordFromIOS(const std::string& platformId)
{
    return CheckRecordFrom(_achievementBridgeByIosId, platformId);
}

// Drops confirmed records whose desktop store id is not in the given list. Unconfirmed grants
// stay, as do records without a definition row or a desktop store id. An empty list therefore
// removes every confirmed record that has such an id. Saving is again left to the caller.
bool AchievementManager::ReconcileRecordsFromDesktopStore(const std::vector<std::string>& platformIds)
{
    std::set<std::string, std::less<>> unlocked;
    for (const auto& id : platformIds) {
        if (!Common::VeskUtils::Trim(id).empty()) {
            unlocked.insert(id);
        }
    }
    bool removed = false;
    // Walks backwards so that erasing moves only records already visited: erasing index 2 of 5
    // shifts 3 and 4, and the next index is 1. The test precedes the decrement, so the unsigned
    // index never wraps inside the loop.
    for (auto record = AchievementRecordDatas.size(); record-- > 0;) {
        const auto& item = AchievementRecordDatas[record];
        const auto row = _achievementBridgeById.find(item.id);
        if (!item.reportSuccessed || row == _achievementBridgeById.end()) {
            continue;
        }
        const std::string& platformId = row->second.desktopStoreID;
        if (!Common::VeskUtils::Trim(platformId).empty() && !unlocked.contains(platformId)) {
            // Logged before the erase, since item refers into the list.
            engine::Log::Info("Removing achievement record '" + item.id + "': the desktop store no longer lists '" +
                              platformId + "' as unlocked");
            AchievementRecordDatas.erase(AchievementRecordDatas.begin() + static_cast<std::ptrdiff_t>(record));
            removed = true;
        }
    }
    return removed;
}

// When the id is unknown, out keeps its previous contents.
bool AchievementManager::TryGetAchievementBridgeData(const std::string& id, AchievementBridgeData& out) const
{
    const auto row = _achievementBridgeById.find(id);
    if (row == _achievementBridgeById.end()) {
        return false;
    }
    out = row->second;
    return true;
}

} // namespace Vesk::Core
