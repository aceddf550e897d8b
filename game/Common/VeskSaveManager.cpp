/*
 * Backs the typed save access with one prefs store and settles that store against the cloud copy
 * on waking. The configuration is a function-local static shared by the static methods and
 * outlives a manager, so it has to be set before AwakeInstance reads it. Waking then runs in a
 * fixed order: note the local write time, load, reconcile, migrate. After that the getters and
 * setters go straight to the store, and only Save also involves the cloud bridge.
 */
#include "game/Common/VeskSaveManager.hpp"

#include "game/Common/VeskCloudSaveBridge.hpp"

namespace Vesk::Common {
namespace {

// The environment is read on the first call, even when that call comes from Configure, which then
// overwrites the result.
SaveConfig& Config()
{
    static SaveConfig config = SaveConfig::FromEnvironment();
    return config;
}

} // namespace

void VeskSaveManager::Configure(SaveConfig config)
{
    if (config.Passphrase.empty()) {
        engine::Log::Warning("An empty save passphrase is not allowed; using the build's passphrase");
        config.Passphrase = SaveConfig::DEFAULT_PASSPHRASE;
    }
    Config() = std::move(config);
}

void VeskSaveManager::ResetConfiguration()
{
    Config() = SaveConfig::FromEnvironment();
}

const SaveConfig& VeskSaveManager::Configuration()
{
    return Config();
}

void VeskSaveManager::AwakeInstance()
{
    const SaveConfig& config = Config();
    // A configured factory takes precedence; the file backend and its path are resolved only
    // without one.
    auto backend = config.MakeBackend ? config.MakeBackend()
                                      : engine::prefs::CreatePrefsBackend(
                                            engine::prefs::PrefsBackendKind::File, config.ResolveFilePath());
    // Read before the backend is moved into the store and before reconciling can write the file. A
    // backend without a write time gets the smallest time point, so it is never newer than a cloud
    // copy.
    const SaveFileSnapshot::TimePoint localTime =
        backend->LastWriteTime().value_or(SaveFileSnapshot::TimePoint::min());
    _store = std::make_unique<engine::prefs::PrefsStore>(std::move(backend), config.Passphrase);
    _store->Load();
    // Reconciling comes first because it can replace the contents with a cloud copy that still
    // holds the old full-screen value.
    ReconcileWithCloud(localTime);
    MigrateFullScreenMode();
}

void VeskSaveManager::ReconcileWithCloud(const SaveFileSnapshot::TimePoint& localTime)
{
    const std::string localText = _store->ToJson();
    const bool localProgress = SaveFileSnapshot::HasMeaningfulProgress(SaveFileSnapshot::Parse(localText));
    VeskCloudSaveBridge& bridge = VeskCloudSaveBridge::Instance();
    const auto cloud = bridge.TryLoadFromCloud();
    if (!cloud) {
        // A missing cloud copy is passed as one without progress and of the smallest time, so the
        // same rule decides both uploads.
        if (SaveFileSnapshot::ShouldUploadLocal(localProgress, false, localTime,
                                                SaveFileSnapshot::TimePoint::min())) {
            bridge.SaveToCloud(localText);
        }
        return;
    }
    const bool cloudProgress =
        SaveFileSnapshot::HasMeaningfulProgress(SaveFileSnapshot::Parse(cloud->SaveText));
    if (SaveFileSnapshot::ShouldUseCloud(localProgress, cloudProgress, localTime, cloud->LastModifiedUtc)) {
        // The file is rewritten only when the cloud text was accepted. This is the store's own
        // save, so the text is not sent back to the cloud.
        if (_store->FromJson(cloud->SaveText)) {
            _store->Save();
        }
    } else if (SaveFileSnapshot::ShouldUploadLocal(localProgress, cloudProgress, localTime,
                                                   cloud->LastModifiedUtc)) {
        bridge.SaveToCloud(localText);
    }
}

// A missing key reads as 1 and counts as migrated, so a fresh save is not written here.
void VeskSaveManager::MigrateFullScreenMode()
{
    // Older builds saved 0 for the exclusive full-screen mode, which is gone; it becomes
    // the borderless full-screen window at the display's resolution.
    if (_store->GetInt("FullScreenMode", 1) == 0) {
        engine::Log::Info("Full-screen mode 0 migrated to the full-screen window");
        _store->SetInt("FullScreenMode", 1);
        _store->Save();
    }
}

std::string VeskSaveManager::GetString(std::string_view key, std::string_view defaultValue) const
{
    return _store->GetString(key, defaultValue);
}

int VeskSaveManager::GetInt(std::string_view key, int defaultValue) const
{
    return _store->GetInt(key, defaultValue);
}

float VeskSaveManager::GetFloat(std::string_view key, float defaultValue) const
{
    return _store->GetFloat(key, defaultValue);
}

bool VeskSaveManager::GetBool(std::string_view key, bool defaultValue) const
{
    return _store->GetBool(key, defaultValue);
}

void VeskSaveManager::SetString(std::string_view key, std::string value)
{
    _store->SetString(key, std::move(value));
}

void VeskSaveManager::SetInt(std::string_view key, int value)
{
    _store->SetInt(key, value);
}

void VeskSaveManager::SetFloat(std::string_view key, float value)
{
    _store->SetFloat(key, value);
}

void VeskSaveManager::SetBool(std::string_view key, bool value)
{
    _store->SetBool(key, value);
}

bool VeskSaveManager::HasKey(std::string_view key) const
{
    return _store->HasKey(key);
}

void VeskSaveManager::DeleteKey(std::string_view key)
{
    _store->DeleteKey(key);
}

void VeskSaveManager::DeleteAll()
{
    _store->DeleteAll();
    _store->Save();
}

bool VeskSaveManager::Save()
{
    // The upload is tried even when the local write failed; the returned value speaks for the
    // local file alone.
    const bool written = _store->Save();
    if (const std::string text = _store->ToJson(); !text.empty()) {
        VeskCloudSaveBridge::Instance().SaveToCloud(text);
    }
    return written;
}

bool VeskSaveManager::SaveLocalOnly()
{
    return _store->Save();
}

std::string VeskSaveManager::ToJson() const
{
    return _store->ToJson();
}

} // namespace Vesk::Common
