// A saved run continued in a new process: keeps a copy of the save, runs
// KALDRUN --headless --continue --save-file SAVE --frames 120, and checks that the game
// arrived on the map scene without an error line and saved again, every "TEMPORARY_SAVE",
// "NODE_PLAYED_" and "WORLDMAP_LAYOUT_" key as it was (play time may only grow).
//
//   kaldrun_continue_check KALDRUN SAVE_FILE MAP_SCENE

#include "tests/apps/AppCheck.hpp"

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

namespace {

using Value = std::variant<std::string, std::int32_t, float, bool>;
using RunKeys = std::map<std::string, Value>;

// Only keys beginning with one of these prefixes belong to the run; a prefix further inside a key
// does not count, as rfind from 0 looks at the start alone.
bool IsRunKey(const std::string& key)
{
    for (const char* prefix : {"TEMPORARY_SAVE", "NODE_PLAYED_", "WORLDMAP_LAYOUT_"}) {
        if (key.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

bool IsPlayTime(const std::string& key)
{
    const std::string suffix = "_PLAYTIME";
    // The length is tested first, because the unsigned subtraction would wrap round for a key
    // shorter than the suffix.
    return key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Adds one typed collection's run keys to the shared map; a key found in several collections keeps
// the value collected last.
template <class T>
void Collect(RunKeys& keys, const engine::prefs::PrefsStore::Collection<T>& collection)
{
    for (const auto& [key, value] : collection) {
        if (IsRunKey(key)) {
            keys[key] = value;
        }
    }
}

// No value means the save could not be opened; an empty map means it opened but holds no run keys.
std::optional<RunKeys> ReadRunKeys(const std::filesystem::path& file)
{
    const auto store = appcheck::OpenSave(file);
    if (store == nullptr) {
        return std::nullopt;
    }
    RunKeys keys;
    Collect(keys, store->Strings());
    Collect(keys, store->Ints());
    Collect(keys, store->Floats());
    Collect(keys, store->Bools());
    return keys;
}

std::string Show(const Value& value)
{
    std::ostringstream text;
    std::visit([&text](const auto& v) { text << v; }, value);
    return text.str();
}

// The faults between the first and the second save, one line each.
std::string Compare(const RunKeys& first, const RunKeys& second)
{
    std::string faults;
    for (const auto& [key, value] : first) {
        const auto found = second.find(key);
        if (found == second.end()) {
            faults += key + " was lost\n";
        } else if (IsPlayTime(key) && std::holds_alternative<float>(value) &&
                   std::holds_alternative<float>(found->second)) {
            // Equal or greater passes: 12.5 to 14 is fine, 14 to 12.5 is a fault. A play time not
            // stored as a float on both sides must match exactly.
            if (std::get<float>(found->second) < std::get<float>(value)) {
                faults += key + " went back from " + Show(value) + " to " + Show(found->second) + "\n";
            }
        } else if (found->second != value) {
            // Variants also differ when their types do, so the integer 1 saved again as the float
            // 1 is a change, though both print as 1.
            faults += key + " changed from " + Show(value) + " to " + Show(found->second) + "\n";
        }
    }
    // The loop above sees only keys of the first save, so new ones need a pass of their own.
    for (const auto& [key, value] : second) {
        if (first.find(key) == first.end()) {
            faults += key + " appeared as " + Show(value) + "\n";
        }
    }
    return faults;
}

int Fail(const std::string& message)
{
    std::cerr << "continue check: " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        return Fail("usage: kaldrun_continue_check KALDRUN SAVE_FILE MAP_SCENE");
    }
    const std::string game = argv[1];
    const std::filesystem::path save = argv[2];
    const std::string scene = argv[3];
    // Read into memory before the game runs, as the game writes to this same file.
    const auto first = ReadRunKeys(save);
    // Without run keys there would be nothing to compare.
    if (!first || first->empty()) {
        return Fail("no saved run in " + save.string());
    }
    const auto savedAt = std::filesystem::last_write_time(save);
    const auto [log, status] = appcheck::RunProcess(appcheck::Quoted(game) + " --headless --continue --save-file " +
                                          appcheck::Quoted(save.string()) + " --frames 120");
    std::cout << log;
    std::string faults;
    // From here faults are gathered rather than returned at once, so one run of the game can
    // report several.
    if (status != 0) {
        faults += std::string("the continued game exited with status ") + std::to_string(status) + "\n";
    }
    if (log.find(std::string("Scene \"") + scene + "\" loaded") == std::string::npos) {
        faults += std::string("the continued game did not arrive on ") + scene + "\n";
    }
    // A changed file time is the sign of a save, since the contents may rightly be the same.
    if (std::filesystem::last_write_time(save) == savedAt) {
        faults += "the continued game did not save\n";
    }
    for (const std::string& line : appcheck::ErrorLines(log)) {
        faults += std::string("the continued game logged: ") + line + "\n";
    }
    const auto second = ReadRunKeys(save);
    if (!second) {
        faults += "the continued game left no readable save\n";
    } else {
        faults += Compare(*first, *second);
    }
    if (!faults.empty()) {
        return Fail("\n" + faults);
    }
    std::cout << "The continued run kept its " << first->size() << " run keys\n";
    return 0;
}
