#include "engine/l10n/Localization.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>

namespace engine::l10n {

Localization::Localization()
    : _empty(std::make_shared<StringTable>(Locale{}, nullptr, StringTable::Entries{}))
{}

Localization& Localization::For(Engine& engine)
{
    if (auto* existing = engine.GetService<Localization>()) {
        return *existing;
    }
    return engine.AddService(std::make_unique<Localization>());
}

void Localization::Initialize(const Resources& resources)
{
    if (_initialized) {
        return;
    }
    _initialized = true;
    const auto index = resources.LoadJson("Localization/Locales");
    if (!index || !index->is_object()) {
        Log::Error("Localization/Locales.json not found in Resources!");
        return;
    }
    for (const auto& entry : index->value("locales", nlohmann::json::array())) {
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string()) {
            Log::Warning("Localization/Locales.json: a locale without a code was skipped");
            continue;
        }
        Locale locale{entry["code"].get<std::string>(),
                      entry.value("name", entry["code"].get<std::string>())};
        if (FindLocale(locale.Code) != nullptr) {
            Log::Warning("Localization/Locales.json: locale '" + locale.Code + "' is listed twice");
            continue;
        }
        _locales.push_back(std::move(locale));
    }
    for (const auto& table : index->value("tables", nlohmann::json::array())) {
        if (table.is_string()) {
            _tableNames.push_back(table.get<std::string>());
        }
    }
    LoadTables(resources);
    _selected = -1;
    for (std::size_t i = 0; i < _locales.size(); ++i) {
        if (_locales[i].Code == FALLBACK_LOCALE) {
            _selected = static_cast<int>(i);
        }
    }
    if (_selected < 0 && !_locales.empty()) {
        _selected = 0;
    }
}

void Localization::LoadTables(const Resources& resources)
{
    auto sharedKeys = std::make_shared<StringTable::KeySet>();
    std::vector<StringTable::Entries> entries(_locales.size());
    for (std::size_t i = 0; i < _locales.size(); ++i) {
        for (const std::string& table : _tableNames) {
            const std::string path = "Localization/" + _locales[i].Code + "/" + table;
            if (!resources.Exists(path)) {
                Log::Warning("String table " + path + ".json not found in Resources!");
                continue;
            }
            const auto json = resources.LoadJson(path);
            if (!json || !json->is_object()) {
                continue;
            }
            for (const auto& [key, value] : json->items()) {
                if (!value.is_string()) {
                    Log::Warning("String table " + path + ": the value of '" + key + "' is not a text");
                    continue;
                }
                sharedKeys->insert(key);
                entries[i][key] = value.get<std::string>();
            }
        }
    }
    for (std::size_t i = 0; i < _locales.size(); ++i) {
        _tables.push_back(std::make_shared<StringTable>(_locales[i], sharedKeys, std::move(entries[i])));
    }
}

const Locale* Localization::FindLocale(std::string_view code) const
{
    for (const Locale& locale : _locales) {
        if (locale.Code == code) {
            return &locale;
        }
    }
    return nullptr;
}

const Locale* Localization::SelectedLocale() const
{
    return _selected < 0 ? nullptr : &_locales[static_cast<std::size_t>(_selected)];
}

bool Localization::SelectLocale(std::string_view code)
{
    for (std::size_t i = 0; i < _locales.size(); ++i) {
        if (_locales[i].Code != code) {
            continue;
        }
        if (_selected != static_cast<int>(i)) {
            _selected = static_cast<int>(i);
            SelectedLocaleChanged.Raise(_locales[i]);
            TableChanged.Raise(_tables[i]);
        }
        return true;
    }
    return false;
}

Localization::TablePtr Localization::CurrentTable() const
{
    if (_selected < 0) {
        return _empty;
    }
    return _tables[static_cast<std::size_t>(_selected)];
}

Localization::TablePtr Localization::TableFor(std::string_view code) const
{
    for (std::size_t i = 0; i < _locales.size(); ++i) {
        if (_locales[i].Code == code) {
            return _tables[i];
        }
    }
    return nullptr;
}

std::string Localization::GetLocalizedString(std::string_view key) const
{
    for (const TablePtr& table : {CurrentTable(), TableFor(FALLBACK_LOCALE)}) {
        if (!table) {
            continue;
        }
        if (const std::string* entry = table->FindEntry(key); entry && !entry->empty()) {
            return *entry;
        }
    }
    return {};
}

} // namespace engine::l10n
