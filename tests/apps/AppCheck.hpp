#pragma once

// What the checks around the game's process share: running it, quoting its arguments,
// reading a save file it wrote and finding its error lines.

#include "engine/prefs/PrefsStore.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace appcheck {

// The process's whole output (both streams) and its exit status.
std::pair<std::string, int> RunProcess(const std::string& command);
// One shell word, for paths that may hold spaces.
std::string Quoted(const std::string& text);
// The save file read with the game's passphrase; null when it is missing or unreadable.
std::unique_ptr<engine::prefs::PrefsStore> OpenSave(const std::filesystem::path& file);
// The lines of a log that report an error.
std::vector<std::string> ErrorLines(const std::string& log);

} // namespace appcheck
