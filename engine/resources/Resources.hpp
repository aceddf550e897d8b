#pragma once

// The resource store: files under assets/Resources/, named by a path without its
// extension ("Localization/en/UI", "UnitsData"). A resource that is missing gives
// nothing and the caller decides what to do; paths that try to leave the store
// (absolute, or with "..") are refused. An in-memory store holds text files given
// by their path with extension ("UnitsData.csv"), looked up by the same rules, so
// loaders can be fed bytes without writing files.

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Resources
{
public:
    using Files = std::map<std::string, std::string, std::less<>>;

    explicit Resources(std::filesystem::path root);
    // A store of text files held in memory, keyed by their path with extension.
    static Resources InMemory(Files files);

    // The folder of a folder store; empty for an in-memory one.
    const std::filesystem::path& Root() const { return _root; }

    // The file for a resource path, trying each extension in order; nothing when missing,
    // and always nothing in an in-memory store, which has no files.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::span<const std::string_view> extensions) const;
    // A text resource (.txt, .csv, .json or .bytes).
    std::optional<std::string> LoadText(std::string_view path) const;
    // A JSON resource; nothing (with an error line) when it cannot be parsed.
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;
    // True when a text resource exists at the path.
    bool Exists(std::string_view path) const;

    // KALDRUN_ASSETS when set, else the assets folder found next to the program or in the source tree.
    static std::filesystem::path FindDefaultRoot();
    // True when a resource path stays inside the store.
    static bool IsSafePath(std::string_view path);

private:
    // False, with a warning, for a path that leaves the store.
    static bool Accept(std::string_view path);
    // The in-memory text of the path with the first text extension that has one, or null.
    const std::string* FindInMemory(std::string_view path) const;

    std::filesystem::path _root;
    std::optional<Files> _memory;
};

} // namespace engine
