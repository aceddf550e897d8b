#include "engine/prefs/PrefsStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsScrambler.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine::prefs {
namespace {

using Json = nlohmann::ordered_json;

template <class T>
const T* Find(const PrefsStore::Collection<T>& collection, std::string_view key)
{
    const auto it =
        std::find_if(collection.begin(), collection.end(), [key](const auto& p) { return p.first == key; });
    return it == collection.end() ? nullptr : &it->second;
}

template <class T>
void Put(PrefsStore::Collection<T>& collection, std::string_view key, T value)
{
    const auto it =
        std::find_if(collection.begin(), collection.end(), [key](const auto& p) { return p.first == key; });
    if (it != collection.end()) {
        it->second = std::move(value);
    } else {
        collection.emplace_back(std::string(key), std::move(value));
    }
}

template <class T>
void Erase(PrefsStore::Collection<T>& collection, std::string_view key)
{
    std::erase_if(collection, [key](const auto& p) { return p.first == key; });
}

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

// Reads one array; items whose key or value has the wrong kind make the whole text unreadable.
template <class T>
PrefsStore::Collection<T> ReadArray(const Json& root, const char* name)
{
    PrefsStore::Collection<T> result;
    const auto it = root.find(name);
    if (it == root.end()) {
        return result;
    }
    for (const Json& item : it->template get_ref<const Json::array_t&>()) {
        const Json& value = item.at("Value");
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
                value.get<std::int64_t>() > INT32_MAX) {
                throw std::invalid_argument(std::string(name) +
                                            " holds a value that is not a 32-bit integer");
            }
            Put(result, item.at("Key").get<std::string>(),
                static_cast<std::int32_t>(value.get<std::int64_t>()));
        } else {
            Put(result, item.at("Key").get<std::string>(), value.get<T>());
        }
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
    const std::optional<std::string> bytes = _backend->Read();
    if (!bytes) {
        _backend->Write("");
        return true;
    }
    if (bytes->empty() || FromJson(PrefsScrambler::Apply(*bytes, _passphrase))) {
        return true;
    }
    const auto kept = _backend->KeepAside(CorruptSuffix(std::chrono::system_clock::now()));
    if (kept) {
        Log::Error("Save file " + _backend->Describe() + " could not be read; it was kept as " + *kept +
                   " and the game starts with no saved data");
    } else {
        Log::Error("Save file " + _backend->Describe() +
                   " could not be read and could not be kept aside; the game starts with no saved data");
    }
    return false;
}

bool PrefsStore::Save()
{
    return _backend->Write(PrefsScrambler::Apply(ToJson(), _passphrase));
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto* value = Find(_strings, key);
    return value ? *value : std::string(defaultValue);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const auto* value = Find(_ints, key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto* value = Find(_floats, key);
    return value ? *value : defaultValue;
}

bool PrefsStore::GetBool(std::string_view key, bool defaultValue) const
{
    const auto* value = Find(_bools, key);
    return value ? *value : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string value)
{
    Put(_strings, key, std::move(value));
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value)
{
    Put(_ints, key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    Put(_floats, key, value);
}

void PrefsStore::SetBool(std::string_view key, bool value)
{
    Put(_bools, key, value);
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return Find(_strings, key) || Find(_ints, key) || Find(_floats, key) || Find(_bools, key);
}

void PrefsStore::DeleteKey(std::string_view key)
{
    Erase(_strings, key);
    Erase(_ints, key);
    Erase(_floats, key);
    Erase(_bools, key);
}

void PrefsStore::DeleteAll()
{
    _strings.clear();
    _ints.clear();
    _floats.clear();
    _bools.clear();
}

std::string PrefsStore::ToJson() const
{
    Json root = Json::object();
    root["StringData"] = ArrayOf(_strings);
    root["IntData"] = ArrayOf(_ints);
    root["FloatData"] = ArrayOf(_floats);
    root["BoolData"] = ArrayOf(_bools);
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PrefsStore::FromJson(std::string_view text)
{
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) {
            return false;
        }
        auto strings = ReadArray<std::string>(root, "StringData");
        auto ints = ReadArray<std::int32_t>(root, "IntData");
        auto floats = ReadArray<float>(root, "FloatData");
        auto bools = ReadArray<bool>(root, "BoolData");
        _strings = std::move(strings);
        _ints = std::move(ints);
        _floats = std::move(floats);
        _bools = std::move(bools);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace engine::prefs
