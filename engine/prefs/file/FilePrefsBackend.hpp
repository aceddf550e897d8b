#pragma once

// Preferences kept in one file. A write goes to a temporary file in the same folder,
// is flushed to disk, renamed over the old file, and the folder is flushed, so a crash
// leaves either the old file or the new one.

#include "engine/prefs/PrefsBackend.hpp"

namespace engine::prefs {

class FilePrefsBackend final : public PrefsBackend
{
public:
    explicit FilePrefsBackend(std::filesystem::path path);

    ReadResult Read() override;
    bool Write(std::string_view bytes) override;
    std::optional<TimePoint> LastWriteTime() const override;
    std::optional<std::string> KeepAside(std::string_view suffix) override;
    void RemoveStaleTemporary() override;
    std::string Describe() const override { return _path.string(); }

    const std::filesystem::path& Path() const { return _path; }
    // The temporary file a write goes through.
    std::filesystem::path TemporaryPath() const;

private:
    std::filesystem::path _path;
};

} // namespace engine::prefs
