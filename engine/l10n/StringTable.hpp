#pragma once

// The strings of one locale in the game's one string-table collection. The shared key
// list is the union of the keys of every locale; a key in that list without an entry
// here is known but untranslated, and an entry may hold the empty text.

#include "engine/l10n/Locale.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine::l10n {

class StringTable
{
public:
    using KeySet = std::unordered_set<std::string>;
    using Entries = std::unordered_map<std::string, std::string>;

    StringTable(Locale locale, std::shared_ptr<const KeySet> sharedKeys, Entries entries);

    const Locale& GetLocale() const { return _locale; }
    // True when the collection has any shared key at all.
    bool HasSharedKeys() const { return _sharedKeys && !_sharedKeys->empty(); }
    // True when some locale of the collection has the key.
    bool IsKnown(std::string_view key) const;
    // This locale's entry for the key, or null.
    const std::string* FindEntry(std::string_view key) const;
    std::size_t EntryCount() const { return _entries.size(); }

private:
    Locale _locale;
    std::shared_ptr<const KeySet> _sharedKeys;
    Entries _entries;
};

} // namespace engine::l10n
