#include "engine/resources/Resources.hpp"

#include "engine/core/Log.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> TEXT_EXTENSIONS = {".txt", ".csv", ".json", ".bytes"};

std::filesystem::path ExecutableDirectory()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

} // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root))
{}

Resources Resources::InMemory(Files files)
{
    Resources resources{std::filesystem::path()};
    resources._memory = std::move(files);
    return resources;
}

bool Resources::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\') {
        return false;
    }
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions) const
{
    if (!Accept(path) || _memory) {
        return std::nullopt;
    }
    const std::filesystem::path base = _root / std::filesystem::path(path);
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        candidate += std::string(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool Resources::Accept(std::string_view path)
{
    if (!IsSafePath(path)) {
        Log::Warning("Resource path refused: \"" + std::string(path) + "\"");
        return false;
    }
    return true;
}

const std::string* Resources::FindInMemory(std::string_view path) const
{
    if (!Accept(path)) {
        return nullptr;
    }
    for (std::string_view extension : TEXT_EXTENSIONS) {
        if (const auto found = _memory->find(std::string(path) + std::string(extension));
            found != _memory->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const
{
    if (_memory) {
        const std::string* text = FindInMemory(path);
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    const auto file = Resolve(path, TEXT_EXTENSIONS);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
        Log::Error("Resource could not be read: \"" + file->string() + "\"");
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const
{
    const auto text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error("Resource \"" + std::string(path) + "\" is not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

bool Resources::Exists(std::string_view path) const
{
    return _memory ? FindInMemory(path) != nullptr : Resolve(path, TEXT_EXTENSIONS).has_value();
}

std::filesystem::path Resources::FindDefaultRoot()
{
    if (const char* fromEnvironment = std::getenv("KALDRUN_ASSETS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    const std::filesystem::path exeDir = ExecutableDirectory();
    for (const auto& candidate :
         {exeDir / "assets" / "Resources", exeDir / ".." / "share" / "kaldrun" / "Resources"}) {
        std::error_code error;
        if (!exeDir.empty() && std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
#ifdef KALDRUN_SOURCE_ASSETS
    return KALDRUN_SOURCE_ASSETS;
#else
    return "assets/Resources";
#endif
}

} // namespace engine
