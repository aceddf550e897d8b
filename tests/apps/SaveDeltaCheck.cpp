// A scripted play measured in its save file: reads int keys of the save, runs the game,
// reads them again and checks that each changed by exactly what the script paid or
// gained, with no error line and a clean exit.
//
//   kaldrun_save_delta_check SAVE KEY=DELTA... -- COMMAND ARG...

#include "tests/apps/AppCheck.hpp"

#include <charconv>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    std::cerr << "save delta check: " << message << "\n";
    return 1;
}

// Each key's int in the save; a key missing from the save is left out.
std::map<std::string, int> ReadInts(const std::filesystem::path& file, const std::map<std::string, int>& wanted)
{
    std::map<std::string, int> values;
    const auto store = appcheck::OpenSave(file);
    if (store == nullptr) {
        return values;
    }
    for (const auto& [key, value] : store->Ints()) {
        if (wanted.contains(key)) {
            values[key] = value;
        }
    }
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::map<std::string, int> deltas;
    std::size_t index = 1;
    for (; index < args.size() && args[index] != "--"; ++index) {
        const std::string& pair = args[index];
        const std::size_t equals = pair.find('=');
        int delta = 0;
        const char* first = equals == std::string::npos ? nullptr : pair.data() + equals + 1;
        const char* last = pair.data() + pair.size();
        if (first == nullptr || std::from_chars(first + (*first == '+' ? 1 : 0), last, delta).ptr != last) {
            return Fail(std::string("\"") + pair + "\" is not KEY=DELTA");
        }
        deltas[pair.substr(0, equals)] = delta;
    }
    if (args.empty() || deltas.empty() || index + 1 >= args.size()) {
        return Fail("usage: kaldrun_save_delta_check SAVE KEY=DELTA... -- COMMAND ARG...");
    }
    std::string command;
    for (std::size_t i = index + 1; i < args.size(); ++i) {
        if (!command.empty()) {
            command += ' ';
        }
        command += appcheck::Quoted(args[i]);
    }
    const std::filesystem::path save = args[0];
    const auto before = ReadInts(save, deltas);
    const auto [log, status] = appcheck::RunProcess(command);
    std::cout << log;
    const auto after = ReadInts(save, deltas);
    std::string faults;
    if (status != 0) {
        faults += std::string("the game exited with status ") + std::to_string(status) + "\n";
    }
    for (const std::string& line : appcheck::ErrorLines(log)) {
        faults += std::string("the game logged: ") + line + "\n";
    }
    for (const auto& [key, delta] : deltas) {
        if (!before.contains(key) || !after.contains(key)) {
            faults += key + " is not an int of the save before and after the play\n";
            continue;
        }
        const int changed = after.at(key) - before.at(key);
        std::cout << key << ": " << before.at(key) << " -> " << after.at(key) << " (" << changed << ")\n";
        if (changed != delta) {
            faults += key + " changed by " + std::to_string(changed) + ", not " + std::to_string(delta) + "\n";
        }
    }
    if (!faults.empty()) {
        return Fail("\n" + faults);
    }
    std::cout << "Every key changed as the play says\n";
    return 0;
}
