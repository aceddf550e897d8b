#pragma once

// The preferences-file store: four typed collections (string, int, float, bool) of
// key/value pairs in insertion order, kept in memory and written to its backend only
// on an explicit Save. The file is the compact JSON text
// {"StringData":[{"Key":..,"Value":..}],"IntData":[..],"FloatData":[..],"BoolData":[..]}
// scrambled with the passphrase. A file that cannot be opened or read back is kept
// aside under a time-stamped name before anything can overwrite them, and the store
// starts empty; when even that fails, saves stay in memory until the game quits. One
// bad entry in a readable file costs that entry alone.

#include "engine/prefs/PrefsBackend.hpp"
#include "engine/prefs/PrefsCollection.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::prefs {

class PrefsStore
{
public:
    template <class T>
    using Collection = std::vector<std::pair<std::string, T>>;

    PrefsStore(std::unique_ptr<PrefsBackend> backend, std::string passphrase);

    // Reads the backend; a missing file is created empty. False when the bytes could
    // not be read (they are kept aside and the store is empty).
    bool Load();
    // Writes every pair; false (with an error line) when the write failed, and false
    // (with a warning, writing nothing) while an unreadable file could not be kept aside.
    bool Save();

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, std::int32_t value);
    // NaN and infinity are refused with a warning: the file could not hold them.
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    // True when any of the four collections holds the key.
    bool HasKey(std::string_view key) const;
    // Removes the key from every collection (in memory).
    void DeleteKey(std::string_view key);
    // Removes every key (in memory).
    void DeleteAll();

    // The contents as compact JSON text (unscrambled).
    std::string ToJson() const;
    // Replaces the contents with a JSON text; false (contents unchanged) when it does not parse.
    bool FromJson(std::string_view text);

    const Collection<std::string>& Strings() const { return _strings.Items(); }
    const Collection<std::int32_t>& Ints() const { return _ints.Items(); }
    const Collection<float>& Floats() const { return _floats.Items(); }
    const Collection<bool>& Bools() const { return _bools.Items(); }
    PrefsBackend& Backend() { return *_backend; }

    // The suffix an unreadable file is kept under: ".corrupt-YYYYMMDD-HHMMSS" (UTC).
    static std::string CorruptSuffix(PrefsBackend::TimePoint now);

private:
    // Moves unreadable bytes out of the way; when that fails too, saving stops.
    void KeepUnreadableAside(const std::string& reason);

    std::unique_ptr<PrefsBackend> _backend;
    std::string _passphrase;
    // Set while an unreadable file sits where a save would go.
    bool _memoryOnly = false;
    PrefsCollection<std::string> _strings;
    PrefsCollection<std::int32_t> _ints;
    PrefsCollection<float> _floats;
    PrefsCollection<bool> _bools;
};

} // namespace engine::prefs
