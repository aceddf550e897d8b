#pragma once

// A read-only view of a save text: the four typed arrays as they stand in the JSON,
// used to tell whether a copy holds real progress before choosing between copies.

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Common {

template <class T>
struct SaveItem
{
    std::string Key;
    T Value{};
};

using SaveStringItem = SaveItem<std::string>;
using SaveIntItem = SaveItem<std::int32_t>;
using SaveFloatItem = SaveItem<float>;
using SaveBoolItem = SaveItem<bool>;

struct SaveFileSnapshot
{
    using TimePoint = std::chrono::system_clock::time_point;

    std::vector<SaveStringItem> StringData;
    std::vector<SaveIntItem> IntData;
    std::vector<SaveFloatItem> FloatData;
    std::vector<SaveBoolItem> BoolData;

    // Keys that hold settings, not progress.
    static const std::set<std::string, std::less<>>& SettingsOnlyKeys();

    // A blank text gives an empty snapshot; unreadable text gives the warning
    // "Failed to inspect save snapshot: ..." and an empty snapshot.
    static SaveFileSnapshot Parse(std::string_view text);
    // True when some key that is not a setting holds a real value.
    static bool HasMeaningfulProgress(const std::optional<SaveFileSnapshot>& snapshot);
    // Whether the cloud copy should replace the local one (earliest time: no file).
    static bool ShouldUseCloud(bool localProgress, bool cloudProgress, TimePoint local, TimePoint cloud);
    // Whether the local copy should be uploaded, decided when the cloud copy is not used.
    static bool ShouldUploadLocal(bool localProgress, bool cloudProgress, TimePoint local, TimePoint cloud);
};

} // namespace Vesk::Common
