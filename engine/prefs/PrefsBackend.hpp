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

    enum class ReadStatus
    {
        Found,
        // Nothing is stored yet.
        Missing,
        // Something is stored but could not be read (permissions, an I/O error, a folder
        // in the file's place); it must never be written over.
        Unreadable
    };
    struct ReadResult
    {
        ReadStatus Status = ReadStatus::Missing;
        // The bytes when found; why it failed when unreadable.
        std::string Bytes;
        std::string Error;
    };

    virtual ~PrefsBackend() = default;
    virtual ReadResult Read() = 0;
    // Replaces the stored bytes as one step; false (with an error line) when that failed,
    // in which case the previous bytes are left untouched.
    virtual bool Write(std::string_view bytes) = 0;
    // When the bytes were last written (UTC); nothing when there are none.
    virtual std::optional<TimePoint> LastWriteTime() const = 0;
    // Moves unreadable bytes out of the way; the name of the kept copy, nothing when it failed.
    virtual std::optional<std::string> KeepAside(std::string_view suffix) = 0;
    // Removes what an interrupted write left behind; called before the store reads.
    virtual void RemoveStaleTemporary() {}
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
