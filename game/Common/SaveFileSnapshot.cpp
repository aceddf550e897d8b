/*
 * Turns a save text into four typed lists and judges from them which copy of a save should win.
 * Parse drops single bad items but empties the snapshot when the text is no JSON.
 * HasMeaningfulProgress reduces a snapshot to one yes or no, and the two decision functions weigh
 * those answers against the file times, with one second of tolerance.
 */
#include "game/Common/SaveFileSnapshot.hpp"

#include "engine/core/JsonInt.hpp"
#include "engine/core/Log.hpp"
#include "game/Common/VeskUtils.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

namespace Vesk::Common {
namespace {

using namespace std::chrono_literals;

// The value of one item, or nothing when it has the wrong kind; such an item is left out
// rather than losing the whole snapshot.
template <class T>
std::optional<T> ValueOf(const nlohmann::json& value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return value.is_string() ? std::optional<T>(value.get<std::string>()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean() ? std::optional<T>(value.get<bool>()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!value.is_number()) {
            return std::nullopt;
        }
        constexpr double LARGEST = std::numeric_limits<float>::max();
        // A double beyond the float range has no defined conversion, so 1e300 becomes the largest
        // float instead.
        return static_cast<float>(std::clamp(value.get<double>(), -LARGEST, LARGEST));
    } else {
        return engine::JsonToInt32(value);
    }
}

template <class T>
std::vector<SaveItem<T>> ReadItems(const nlohmann::json& root, const char* name)
{
    std::vector<SaveItem<T>> items;
    // On a root that is not an object find gives end, so a text such as [1] yields four empty
    // lists.
    const auto array = root.find(name);
    if (array == root.end() || !array->is_array()) {
        return items;
    }
    for (const auto& item : *array) {
        // The checks come before the reads because a throw here would reach Parse's catch and lose
        // every list.
        if (!item.is_object() || !item.contains("Key") || !item.at("Key").is_string() ||
            !item.contains("Value")) {
            continue;
        }
        // This tests whether a value was read, not the value itself: 0, false and an empty string
        // are kept.
        if (auto value = ValueOf<T>(item.at("Value"))) {
            items.push_back({item.at("Key").get<std::string>(), std::move(*value)});
        }
    }
    return items;
}

// Ignores outer blanks and letter case, so " NULL " is empty, but "[ ]" with a blank inside counts
// as content.
bool IsEmptyText(std::string_view value)
{
    const std::string_view trimmed = VeskUtils::Trim(value);
    if (trimmed.empty()) {
        return true;
    }
    std::string lower(trimmed);
    // The unsigned char matters: tolower is undefined for the negative values that a plain char
    // can hold in UTF-8 text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "[]" || lower == "{}" || lower == "null";
}

// For any value but 0 the relative term is smaller than the value, so the tiny denormal bound
// decides: 0.001 is not below 1e-9 and counts as progress.
bool ApproximatelyZero(float value)
{
    // The engine's approximate comparison of value with 0.
    return std::fabs(value) <
           std::max(1e-6f * std::fabs(value), std::numeric_limits<float>::denorm_min() * 8.0f);
}

template <class T, class Test>
bool AnyProgress(const std::vector<SaveItem<T>>& items, Test holdsValue)
{
    const auto& settings = SaveFileSnapshot::SettingsOnlyKeys();
    return std::any_of(items.begin(), items.end(), [&](const SaveItem<T>& item) {
        // Keys are compared exactly: a blank key is never a setting.
        return !settings.contains(item.Key) && holdsValue(item.Value);
    });
}

} // namespace

const std::set<std::string, std::less<>>& SaveFileSnapshot::SettingsOnlyKeys()
{
    static const std::set<std::string, std::less<>> keys = {
        "selected-locale", "MasterVolume", "BGMVolume",     "SFXVolume", "CamSensitive", "ResolutionIndex",
        "FullScreenMode",  "VSyncIndex",   "GraphicsIndex", "FpsIndex",  "GameSpeedUp"};
    return keys;
}

SaveFileSnapshot SaveFileSnapshot::Parse(std::string_view text)
{
    SaveFileSnapshot snapshot;
    if (VeskUtils::Trim(text).empty()) {
        return snapshot;
    }
    try {
        const auto root = nlohmann::json::parse(text);
        snapshot.StringData = ReadItems<std::string>(root, "StringData");
        snapshot.IntData = ReadItems<std::int32_t>(root, "IntData");
        snapshot.FloatData = ReadItems<float>(root, "FloatData");
        snapshot.BoolData = ReadItems<bool>(root, "BoolData");
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Failed to inspect save snapshot: ") + error.what());
        // A fresh snapshot is returned, so lists filled before the failure are not mistaken for
        // the whole save.
        return {};
    }
    return snapshot;
}

bool SaveFileSnapshot::HasMeaningfulProgress(const std::optional<SaveFileSnapshot>& snapshot)
{
    if (!snapshot) {
        return false;
    }
    return AnyProgress(snapshot->StringData, [](const std::string& v) { return !IsEmptyText(v); }) ||
           AnyProgress(snapshot->IntData, [](std::int32_t v) { return v != 0; }) ||
           AnyProgress(snapshot->FloatData, [](float v) { return !ApproximatelyZero(v); }) ||
           AnyProgress(snapshot->BoolData, [](bool v) { return v; });
}

// Progress outweighs time: the times count only when both copies hold progress. With local at
// 12:00:00, a cloud copy from 12:00:01 is refused and one from 12:00:02 is taken.
bool SaveFileSnapshot::ShouldUseCloud(bool localProgress, bool cloudProgress, TimePoint local,
                                      TimePoint cloud)
{
    if (cloudProgress && !localProgress) {
        return true;
    }
    if (!cloudProgress) {
        return false;
    }
    return local == TimePoint::min() || cloud > local + 1s;
}

// Mirrors ShouldUseCloud, so copies at most one second apart are left as they are. If both times
// are the earliest one, both functions say yes, which is why the cloud question has to be settled
// first.
bool SaveFileSnapshot::ShouldUploadLocal(bool localProgress, bool cloudProgress, TimePoint local,
                                         TimePoint cloud)
{
    if (!localProgress) {
        return false;
    }
    if (!cloudProgress || cloud == TimePoint::min()) {
        return true;
    }
    return local > cloud + 1s;
}

} // namespace Vesk::Common
