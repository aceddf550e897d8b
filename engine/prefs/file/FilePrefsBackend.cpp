#include "engine/prefs/file/FilePrefsBackend.hpp"

#include "engine/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine::prefs {

FilePrefsBackend::FilePrefsBackend(std::filesystem::path path) : _path(std::move(path))
{}

std::filesystem::path FilePrefsBackend::TemporaryPath() const
{
    std::filesystem::path temporary = _path;
    temporary += ".tmp";
    return temporary;
}

std::optional<std::string> FilePrefsBackend::Read()
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(_path, error)) {
        return std::nullopt;
    }
    std::ifstream stream(_path, std::ios::binary);
    if (!stream) {
        Log::Error("Save file could not be opened: " + _path.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool FilePrefsBackend::Write(std::string_view bytes)
{
    std::error_code error;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), error);
    }
    const std::filesystem::path temporary = TemporaryPath();
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (stream) {
            stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            stream.flush();
        }
        if (!stream) {
            Log::Error("Save file could not be written: " + temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, _path, error);
    if (error) {
        Log::Error("Save file could not be replaced: " + _path.string() + " (" + error.message() + ")");
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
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
