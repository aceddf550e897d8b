// Reads and edits a save file for the window checks: prepares a run (the marker's node, a
// fixed map layout, gold) and reads back what the scripted play left in it.
//
//   kaldrun_save_tool SAVE get KEY...                      prints KEY=VALUE per key
//   kaldrun_save_tool SAVE set (int|float|bool|string) KEY VALUE [...]

#include "tests/apps/AppCheck.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Takes the mode from the second argument and works on one store opened from the save path. In get
// mode each key goes through Read, which tries Find on one typed collection after another and
// turns the hit into text. In set mode each TYPE KEY VALUE triple goes through Write, which parses
// the text with Number before it touches the store, and one Save at the end follows the last
// triple. Faults go to stderr through Fail, whose result of 1 doubles as the exit status, so
// stdout carries just the KEY=VALUE lines.
int Fail(const std::string& message)
{
    std::cerr << "save tool: " << message << "\n";
    return 1;
}

// The whole text must be the number: "12" parses, while "12x", an empty text, a leading space or
// plus sign, and a value out of range for T all give nullopt.
template <class T>
std::optional<T> Number(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Scans the key-value entries in order and formats the first match by its type; a float gets six
// decimals, so 0.5 reads as 0.500000.
template <class T>
std::optional<std::string> Find(const engine::prefs::PrefsStore::Collection<T>& collection, const std::string& key)
{
    const auto found = std::ranges::find_if(collection, [&key](const auto& entry) { return entry.first == key; });
    if (found == collection.end()) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return found->second;
    } else if constexpr (std::is_same_v<T, bool>) {
        return std::string(found->second ? "true" : "false");
    } else {
        return std::to_string(found->second);
    }
}

// The order decides when a key exists under more than one type: string, then int, float and bool.
std::optional<std::string> Read(const engine::prefs::PrefsStore& store, const std::string& key)
{
    if (auto value = Find(store.Strings(), key)) {
        return value;
    }
    if (auto value = Find(store.Ints(), key)) {
        return value;
    }
    if (auto value = Find(store.Floats(), key)) {
        return value;
    }
    return Find(store.Bools(), key);
}

// Sets one typed value; returns the fault, empty when it was set.
std::string Write(engine::prefs::PrefsStore& store, const std::string& type, const std::string& key,
                  const std::string& value)
{
    if (type == "string") {
        store.SetString(key, value);
    } else if (type == "int") {
        const auto number = Number<std::int32_t>(value);
        if (!number) {
            return key + ": \"" + value + "\" is not an int";
        }
        store.SetInt(key, *number);
    } else if (type == "float") {
        const auto number = Number<float>(value);
        if (!number) {
            return key + ": \"" + value + "\" is not a float";
        }
        store.SetFloat(key, *number);
    } else if (type == "bool" && (value == "true" || value == "false")) {
        store.SetBool(key, value == "true");
    } else {
        // A bool with a value other than true or false also ends here, hence the values in the
        // message.
        return key + ": the type is int, float, bool (true or false) or string, not \"" + type + "\"";
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool get = args.size() >= 3 && args[1] == "get";
    // The size test comes first, so the unsigned subtraction cannot wrap; two triples make 8
    // arguments, and 8 - 2 = 6 divides by 3.
    const bool set = args.size() >= 5 && args[1] == "set" && (args.size() - 2) % 3 == 0;
    if (!get && !set) {
        return Fail("usage: kaldrun_save_tool SAVE get KEY... | SAVE set TYPE KEY VALUE [TYPE KEY VALUE...]");
    }
    const std::filesystem::path file = args[0];
    const auto opened = appcheck::OpenSave(file);
    if (opened == nullptr) {
        return Fail("no readable save in " + file.string());
    }
    engine::prefs::PrefsStore& store = *opened;
    if (get) {
        int missing = 0;
        for (std::size_t i = 2; i < args.size(); ++i) {
            const auto value = Read(store, args[i]);
            if (!value) {
                std::cerr << "save tool: " << args[i] << " is not in the save\n";
                ++missing;
                // A missing key does not stop the loop: the remaining keys are still printed, and
                // the exit status reports the gap.
                continue;
            }
            std::cout << args[i] << "=" << *value << "\n";
        }
        return missing == 0 ? 0 : 1;
    }
    for (std::size_t i = 2; i < args.size(); i += 3) {
        if (const std::string fault = Write(store, args[i], args[i + 1], args[i + 2]); !fault.empty()) {
            // Leaves before Save, even when earlier triples were already set in the store.
            return Fail(fault);
        }
    }
    return store.Save() ? 0 : Fail("could not write " + file.string());
}
