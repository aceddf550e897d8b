#include "engine/l10n/Localization.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>
#include <optional>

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

namespace {

constexpr std::string_view INDEX_FILE = "Localization/Locales.json";

void Skip(std::string_view file, std::string_view entry, std::string_view why)
{
    Log::Error(std::string(file) + ": " + std::string(entry) + " was skipped: " + std::string(why));
}

// The list under the key; empty, with an error line, when the key holds anything else.
nlohmann::json ListAt(const nlohmann::json& index, const char* key)
{
    const auto it = index.find(key);
    if (it == index.end()) {
        return nlohmann::json::array();
    }
    if (!it->is_array()) {
        Skip(INDEX_FILE, std::string("'") + key + "'", "it is not a list");
        return nlohmann::json::array();
    }
    return *it;
}

// The locale of one "locales" entry; nothing, with an error line, when a field has the wrong type.
std::optional<Locale> ReadLocale(const nlohmann::json& entry, std::size_t position)
{
    const std::string name = "locales[" + std::to_string(position) + "]";
    if (!entry.is_object()) {
        Skip(INDEX_FILE, name, "it is not an object");
        return std::nullopt;
    }
    const auto code = entry.find("code");
    if (code == entry.end() || !code->is_string()) {
        Skip(INDEX_FILE, name, "its 'code' is not a text");
        return std::nullopt;
    }
    const auto shown = entry.find("name");
    if (shown != entry.end() && !shown->is_string()) {
        Skip(INDEX_FILE, name, "its 'name' is not a text");
        return std::nullopt;
    }
    const std::string codeText = code->get<std::string>();
    return Locale{codeText, shown == entry.end() ? codeText : shown->get<std::string>()};
}

} // namespace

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
    const nlohmann::json locales = ListAt(*index, "locales");
    for (std::size_t i = 0; i < locales.size(); ++i) {
        auto locale = ReadLocale(locales[i], i);
        if (!locale) {
            continue;
        }
        if (FindLocale(locale->Code) != nullptr) {
            Log::Warning("Localization/Locales.json: locale '" + locale->Code + "' is listed twice");
            continue;
        }
        _locales.push_back(std::move(*locale));
    }
    const nlohmann::json tables = ListAt(*index, "tables");
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (!tables[i].is_string()) {
            Skip(INDEX_FILE, "tables[" + std::to_string(i) + "]", "it is not a text");
            continue;
        }
        _tableNames.push_back(tables[i].get<std::string>());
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
            const std::string file = path + ".json";
            if (!resources.Exists(path)) {
                Log::Warning("String table " + file + " not found in Resources!");
                continue;
            }
            const auto json = resources.LoadJson(path);
            if (!json) {
                continue;
            }
            if (!json->is_object()) {
                Log::Error("String table " + file + " is not an object; it was skipped");
                continue;
            }
            for (const auto& [key, value] : json->items()) {
                if (!value.is_string()) {
                    Skip(file, "'" + key + "'", "its value is not a text");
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
