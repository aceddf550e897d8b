#include "engine/prefs/file/FilePrefsBackend.hpp"

#include "engine/core/Log.hpp"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine::prefs {
namespace {

std::string LastErrorText()
{
    return std::error_code(errno, std::generic_category()).message();
}

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is only on disk once the folder holding it is flushed too.
void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        Log::Warning("Save folder could not be flushed: " + folder.string() + " (" + LastErrorText() + ")");
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

} // namespace

FilePrefsBackend::FilePrefsBackend(std::filesystem::path path) : _path(std::move(path))
{}

std::filesystem::path FilePrefsBackend::TemporaryPath() const
{
    std::filesystem::path temporary = _path;
    temporary += ".tmp";
    return temporary;
}

PrefsBackend::ReadResult FilePrefsBackend::Read()
{
    std::error_code error;
    const auto status = std::filesystem::status(_path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return {ReadStatus::Missing, {}, {}};
    }
    if (error) {
        return {ReadStatus::Unreadable, {}, error.message()};
    }
    if (!std::filesystem::is_regular_file(status)) {
        return {ReadStatus::Unreadable, {}, "it is not a regular file"};
    }
    const int descriptor = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return {ReadStatus::Unreadable, {}, LastErrorText()};
    }
    ReadResult result{ReadStatus::Found, {}, {}};
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof(buffer));
        if (count == 0) {
            break;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            result = {ReadStatus::Unreadable, {}, LastErrorText()};
            break;
        }
        result.Bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return result;
}

bool FilePrefsBackend::Write(std::string_view bytes)
{
    std::error_code error;
    const std::filesystem::path folder = _path.has_parent_path() ? _path.parent_path() : ".";
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path temporary = TemporaryPath();
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        Log::Error("Save file could not be written: " + temporary.string() + " (" + LastErrorText() + ")");
        return false;
    }
    // The bytes must be on disk before the rename, or a crash could leave an empty file.
    bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    std::string failure = written ? std::string() : LastErrorText();
    if (::close(descriptor) != 0 && written) {
        written = false;
        failure = LastErrorText();
    }
    if (!written) {
        Log::Error("Save file could not be written: " + temporary.string() + " (" + failure + ")");
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, _path, error);
    if (error) {
        Log::Error("Save file could not be replaced: " + _path.string() + " (" + error.message() + ")");
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncFolder(folder);
    return true;
}

void FilePrefsBackend::RemoveStaleTemporary()
{
    const std::filesystem::path temporary = TemporaryPath();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(temporary, error))) {
        return;
    }
    if (std::filesystem::remove(temporary, error)) {
        Log::Warning("Removed the temporary save file an interrupted save left behind: " +
                     temporary.string());
    } else {
        Log::Warning("The temporary save file an interrupted save left behind could not be removed: " +
                     temporary.string() + " (" + error.message() + ")");
    }
}

std::optional<PrefsBackend::TimePoint> FilePrefsBackend::LastWriteTime() const
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(_path, error);
    if (error) {
        return std::nullopt;
    }
    // Moves the file clock's reading onto the system clock through both clocks' "now".
    const auto sinceNow = time - std::filesystem::file_time_type::clock::now();
    return std::chrono::system_clock::now() +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceNow);
}

std::optional<std::string> FilePrefsBackend::KeepAside(std::string_view suffix)
{
    std::filesystem::path kept = _path;
    kept += std::string(suffix);
    std::error_code error;
    std::filesystem::rename(_path, kept, error);
    if (error) {
        return std::nullopt;
    }
    return kept.string();
}

} // namespace engine::prefs
