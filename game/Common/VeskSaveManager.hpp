#pragma once

// The owner of the save file "kd_save.txt": typed reads and writes by key with a
// default, key tests and deletion, stored lists, and an explicit Save. It must wake
// before any other component reads a key. On waking it opens the file, reconciles it
// with the cloud bridge's copy and migrates the old full-screen setting. Nothing is
// written until a caller saves.

#include "engine/core/Log.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/prefs/PrefsStore.hpp"
#include "game/Common/SaveConfig.hpp"
#include "game/Common/SaveFileSnapshot.hpp"
#include "game/Common/VeskUtils.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Common {

class VeskSaveManager : public engine::Singleton<VeskSaveManager>
{
public:
    // The configuration the next save manager to wake uses.
    static void Configure(SaveConfig config);
    // Back to the configuration read from the environment.
    static void ResetConfiguration();
    static const SaveConfig& Configuration();

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    // True when a value of any type is stored under the key.
    bool HasKey(std::string_view key) const;
    // Removes the key; the file changes at the next save.
    void DeleteKey(std::string_view key);
    // Removes every key and writes the emptied file at once.
    void DeleteAll();
    // Writes the file, then hands its text to the cloud bridge.
    bool Save();
    // Writes the file only.
    bool SaveLocalOnly();

    // The list stored under the key; an empty list when absent or of another type. A
    // corrupt value is reported, deleted and read as an empty list.
    template <class T>
    std::vector<T> GetDataList(std::string_view key);
    // Stores the list under the key as text; nothing is written.
    template <class T>
    void SetDataList(std::string_view key, const std::vector<T>& value)
    {
        SetString(key, VeskUtils::ObjectToStr(value));
    }

    // The store's contents as JSON text.
    std::string ToJson() const;
    engine::prefs::PrefsStore& Store() { return *_store; }

protected:
    void AwakeInstance() override;

private:
    void ReconcileWithCloud(const SaveFileSnapshot::TimePoint& localTime);
    void MigrateFullScreenMode();

    std::unique_ptr<engine::prefs::PrefsStore> _store;
};

template <class T>
std::vector<T> VeskSaveManager::GetDataList(std::string_view key)
{
    try {
        if (auto list = VeskUtils::StrToObject<T>(GetString(key))) {
            return std::move(*list);
        }
    } catch (const DeserializeError& error) {
        engine::Log::Warning("Failed to deserialize data for key '" + std::string(key) +
                             "': " + error.what() + ". Returning empty list and clearing corrupted data.");
        if (HasKey(key)) {
            DeleteKey(key);
        }
    }
    return {};
}

} // namespace Vesk::Common
