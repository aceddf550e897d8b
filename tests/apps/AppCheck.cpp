/*
 * Runs a shell command and gathers what it prints, builds quoted words for such commands, and
 * reads back what a run leaves: a save store, and the error lines of a log.
 */
#include "tests/apps/AppCheck.hpp"

#include "engine/prefs/PrefsBackend.hpp"
#include "game/Common/SaveConfig.hpp"

#include <array>
#include <cstdio>
#include <sstream>

namespace appcheck {

std::pair<std::string, int> RunProcess(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {"", -1};
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    // pclose waits for the process to end and gives its wait status, which is 0 for a normal exit
    // with code 0.
    return {output, pclose(pipe)};
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
        // quote and opens it again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::unique_ptr<engine::prefs::PrefsStore> OpenSave(const std::filesystem::path& file)
{
    auto store = std::make_unique<engine::prefs::PrefsStore>(
        engine::prefs::CreatePrefsBackend(engine::prefs::PrefsBackendKind::File, file),
        Vesk::Common::SaveConfig::DEFAULT_PASSPHRASE);
    // The existence test comes first, so a missing file gives null whatever Load makes of it.
    if (!std::filesystem::exists(file) || !store->Load()) {
        return nullptr;
    }
    return store;
}

std::vector<std::string> ErrorLines(const std::string& log)
{
    std::vector<std::string> errors;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("error: ", 0) == 0) {
            errors.push_back(line);
        }
    }
    return errors;
}

} // namespace appcheck
