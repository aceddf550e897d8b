#include "engine/prefs/PrefsStore.hpp"

#include "engine/core/JsonInt.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsScrambler.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine::prefs {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so 0.1f is written as 0.1.
double FloatForJson(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

template <class T>
Json ArrayOf(const PrefsStore::Collection<T>& collection)
{
    Json array = Json::array();
    for (const auto& [key, value] : collection) {
        Json item = Json::object();
        item["Key"] = key;
        if constexpr (std::is_same_v<T, float>) {
            item["Value"] = FloatForJson(value);
        } else {
            item["Value"] = value;
        }
        array.push_back(std::move(item));
    }
    return array;
}

// From here on a double would round to infinity as a float: half a step past the largest float.
constexpr double FLOAT_OVERFLOW = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

// Why a value cannot be held as a T; null when it can.
template <class T>
const char* ValueProblem(const Json& value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return value.is_string() ? nullptr : "the value is not a string";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (!value.is_number_integer()) {
            return "the value is not an integer";
        }
        return JsonToInt32(value) ? nullptr : "the value does not fit in 32 bits";
    } else if constexpr (std::is_same_v<T, float>) {
        return value.is_number() ? nullptr : "the value is not a number";
    } else {
        return value.is_boolean() ? nullptr : "the value is not a boolean";
    }
}

// Why an item cannot be read; null when it can.
template <class T>
const char* ItemProblem(const Json& item)
{
    if (!item.is_object()) {
        return "the item is not an object";
    }
    const auto key = item.find("Key");
    if (key == item.end() || !key->is_string()) {
        return "the item has no text Key";
    }
    const auto value = item.find("Value");
    return value == item.end() ? "the item has no Value" : ValueProblem<T>(*value);
}

std::string EntryName(const char* array, std::size_t position, const Json& item)
{
    std::string name = "save entry " + std::to_string(position) + " of " + array;
    if (item.is_object()) {
        if (const auto key = item.find("Key"); key != item.end() && key->is_string()) {
            name += ", key '" + key->get<std::string>() + "'";
        }
    }
    return name;
}

template <class T>
T ValueOf(const Json& value, const char* array, std::size_t position, const Json& item)
{
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return *JsonToInt32(value);
    } else if constexpr (std::is_same_v<T, float>) {
        const double number = value.get<double>();
        if (std::fabs(number) < FLOAT_OVERFLOW) {
            return static_cast<float>(number);
        }
        Log::Warning("Clamped " + EntryName(array, position, item) +
                     ": the value is beyond float range, read as the largest float");
        return number < 0 ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
    } else {
        return value.get<T>();
    }
}

// Reads one array; an item that cannot be read is skipped with a warning, the rest kept.
template <class T>
PrefsCollection<T> ReadArray(const Json& root, const char* name)
{
    PrefsCollection<T> result;
    const auto it = root.find(name);
    if (it == root.end()) {
        return result;
    }
    if (!it->is_array()) {
        Log::Warning(std::string("Skipped save array ") + name + ": it is not an array");
        return result;
    }
    for (std::size_t position = 0; position < it->size(); ++position) {
        const Json& item = (*it)[position];
        if (const char* problem = ItemProblem<T>(item)) {
            Log::Warning("Skipped " + EntryName(name, position, item) + ": " + problem);
            continue;
        }
        result.Put(item.at("Key").template get<std::string>(),
                   ValueOf<T>(item.at("Value"), name, position, item));
    }
    return result;
}

} // namespace

PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend, std::string passphrase)
    : _backend(std::move(backend)), _passphrase(std::move(passphrase))
{}

std::string PrefsStore::CorruptSuffix(PrefsBackend::TimePoint now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), ".corrupt-%Y%m%d-%H%M%S", &utc);
    return buffer;
}

bool PrefsStore::Load()
{
    DeleteAll();
    _memoryOnly = false;
    _backend->RemoveStaleTemporary();
    const PrefsBackend::ReadResult read = _backend->Read();
    switch (read.Status) {
    case PrefsBackend::ReadStatus::Missing:
        _backend->Write("");
        return true;
    case PrefsBackend::ReadStatus::Found:
        if (read.Bytes.empty() || FromJson(PrefsScrambler::Apply(read.Bytes, _passphrase))) {
            return true;
        }
        KeepUnreadableAside("its text is not a save");
        return false;
    case PrefsBackend::ReadStatus::Unreadable:
        break;
    }
    KeepUnreadableAside(read.Error);
    return false;
}

void PrefsStore::KeepUnreadableAside(const std::string& reason)
{
    const std::string problem = "Save file " + _backend->Describe() + " could not be read (" + reason + ")";
    if (const auto kept = _backend->KeepAside(CorruptSuffix(std::chrono::system_clock::now()))) {
        Log::Error(problem + "; it was kept as " + *kept + " and the game starts with no saved data");
        return;
    }
    // Writing now would destroy the only copy of the player's progress.
    _memoryOnly = true;
    Log::Error(problem + " and could not be kept aside; the game starts with no saved data and keeps " +
               "saves in memory only until it quits");
}

bool PrefsStore::Save()
{
    if (_memoryOnly) {
        Log::Warning("Save file " + _backend->Describe() +
                     " was not written: it could not be read or kept aside, so it is left as it is");
        return false;
    }
    return _backend->Write(PrefsScrambler::Apply(ToJson(), _passphrase));
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto* value = _strings.Find(key);
    return value ? *value : std::string(defaultValue);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const auto* value = _ints.Find(key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto* value = _floats.Find(key);
    return value ? *value : defaultValue;
}

bool PrefsStore::GetBool(std::string_view key, bool defaultValue) const
{
    const auto* value = _bools.Find(key);
    return value ? *value : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string value)
{
    _strings.Put(key, std::move(value));
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value)
{
    _ints.Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value)) {
        Log::Warning("Refused a value that is not a finite number for save key '" + std::string(key) +
                     "'; the old value is kept");
        return;
    }
    _floats.Put(key, value);
}

void PrefsStore::SetBool(std::string_view key, bool value)
{
    _bools.Put(key, value);
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return _strings.Find(key) || _ints.Find(key) || _floats.Find(key) || _bools.Find(key);
}

void PrefsStore::DeleteKey(std::string_view key)
{
    _strings.Erase(key);
    _ints.Erase(key);
    _floats.Erase(key);
    _bools.Erase(key);
}

void PrefsStore::DeleteAll()
{
    _strings.Clear();
    _ints.Clear();
    _floats.Clear();
    _bools.Clear();
}

std::string PrefsStore::ToJson() const
{
    Json root = Json::object();
    root["StringData"] = ArrayOf(Strings());
    root["IntData"] = ArrayOf(Ints());
    root["FloatData"] = ArrayOf(Floats());
    root["BoolData"] = ArrayOf(Bools());
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PrefsStore::FromJson(std::string_view text)
{
    // A text that does not parse gives a discarded value, which is not an object.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return false;
    }
    _strings = ReadArray<std::string>(root, "StringData");
    _ints = ReadArray<std::int32_t>(root, "IntData");
    _floats = ReadArray<float>(root, "FloatData");
    _bools = ReadArray<bool>(root, "BoolData");
    return true;
}

} // namespace engine::prefs
