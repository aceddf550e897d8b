#include "engine/l10n/StringTable.hpp"

namespace engine::l10n {

StringTable::StringTable(Locale locale, std::shared_ptr<const KeySet> sharedKeys, Entries entries)
    : _locale(std::move(locale)), _sharedKeys(std::move(sharedKeys)), _entries(std::move(entries))
{}

bool StringTable::IsKnown(std::string_view key) const
{
    return _sharedKeys && _sharedKeys->contains(std::string(key));
}

const std::string* StringTable::FindEntry(std::string_view key) const
{
    const auto it = _entries.find(std::string(key));
    return it == _entries.end() ? nullptr : &it->second;
}

} // namespace engine::l10n
