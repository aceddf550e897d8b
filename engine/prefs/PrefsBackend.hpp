#pragma once

// Where the preferences store keeps its bytes. The file backend writes a real file
// atomically; the null backend keeps the bytes in memory for tests and headless runs.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs {

class PrefsBackend
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~PrefsBackend() = default;
    // The stored bytes; nothing when there are none yet.
    virtual std::optional<std::string> Read() = 0;
    // Replaces the stored bytes as one step; false (with an error line) when that failed,
    // in which case the previous bytes are left untouched.
    virtual bool Write(std::string_view bytes) = 0;
    // When the bytes were last written (UTC); nothing when there are none.
    virtual std::optional<TimePoint> LastWriteTime() const = 0;
    // Moves unreadable bytes out of the way; the name of the kept copy, nothing when it failed.
    virtual std::optional<std::string> KeepAside(std::string_view suffix) = 0;
    // A short name of the place, for log lines.
    virtual std::string Describe() const = 0;
};

enum class PrefsBackendKind
{
    File,
    Null
};

// Builds a backend; the path is used by the file backend only.
std::unique_ptr<PrefsBackend> CreatePrefsBackend(PrefsBackendKind kind, const std::filesystem::path& path);

} // namespace engine::prefs
