/*
 * Checks that each text key the content uses has a non-empty text in every locale that is required
 * or listed. CheckTexts reads the locale index, lets UsedKeys gather the keys into one set, then
 * merges the tables of each locale with LocaleTexts and looks every key up. Part of the keys comes
 * from data.TextKeys, which CheckWorldMaps appends to, so that check has to run first for its keys
 * to be covered. Without a readable index the check reports that and ends.
 */
#include "engine/resources/Resources.hpp"
#include "game/Game/ContentCheck.hpp"
#include "game/Game/ContentCheckData.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"

#include <map>
#include <set>

namespace Vesk::Core {
namespace {

// The locales every text must exist in, whatever else Locales.json lists.
constexpr const char* REQUIRED_LOCALES[] = {"en", "th"};

void Add(std::set<std::string>& keys, const std::string& key)
{
    // An empty key means the record has no such text, so it is left out rather than reported as
    // missing in every locale.
    if (!key.empty()) {
        keys.insert(key);
    }
}

void AddMembers(std::set<std::string>& keys, const nlohmann::json& object,
                std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // A member the object lacks reads as an empty string, which Add then drops, so optional
        // members need no test here.
        Add(keys, object.value(name, std::string()));
    }
}

// Every text key the content tables and data files use.
std::set<std::string> UsedKeys(const ContentCheckData& data)
{
    // The set keeps a key shared by several records once, so a missing text gives one report per
    // locale and not one per use.
    std::set<std::string> keys;
    for (const auto& unit : data.Lists.UnitList) {
        for (const std::string* key : {&unit->Name, &unit->RealName, &unit->Description, &unit->Lore}) {
            Add(keys, *key);
        }
    }
    for (const auto& item : data.Lists.AvailableConsumable) {
        Add(keys, item->Name);
        Add(keys, item->Description);
    }
    for (const auto& item : data.Lists.AvailableEquipment) {
        for (const std::string* key :
             {&item->Name, &item->Description, &item->UpgradedDescription, &item->CursedDescription}) {
            Add(keys, *key);
        }
    }
    for (const auto& deck : data.Lists.BattleDeckData) {
        Add(keys, deck->Name);
    }
    for (const auto& sin : data.Sins.value("AvailableSin", nlohmann::json::array())) {
        AddMembers(keys, sin, {"SinName", "SinDescription", "SinDescription2"});
    }
    for (const auto& location : data.Locations.value("Definitions", nlohmann::json::array())) {
        AddMembers(keys, location, {"Name", "Desc"});
    }
    for (const auto& character : data.Characters.value("Characters", nlohmann::json::array())) {
        AddMembers(keys, character, {"NameKey", "TitleKey", "ShortLoreKey", "AbilityKey", "AbilityDescKey"});
        for (const std::string& key : character.value("IntroKeys", std::vector<std::string>{})) {
            Add(keys, key);
        }
    }
    for (const auto& growth : data.Characters.value("GrowthAbilities", nlohmann::json::array())) {
        AddMembers(keys, growth, {"AbiName", "AbiDescription"});
    }
    for (const auto& event : data.Events) {
        Add(keys, event.Name);
        Add(keys, event.Context);
        for (const auto& choice : event.Choices) {
            // A choice that neither gives nor costs anything is an unused slot and has no texts.
            if (choice.Consequence.Gain != RewardType::None || choice.Consequence.Lost != RewardType::None) {
                Add(keys, choice.Context);
                Add(keys, choice.Consequence.RespondText);
            }
        }
    }
    for (const std::string& key : data.TextKeys) {
        Add(keys, key);
    }
    for (const auto& song : Gameplay::SpellManager::SongTable()) {
        Add(keys, song.nameKey);
        // The ability text has no field of its own in the song: a nameKey of Song1 also requires
        // the key Song1_Ability.
        Add(keys, song.nameKey + "_Ability");
    }
    return keys;
}

// Every table of one locale merged into one key -> text map; unreadable tables are problems.
std::map<std::string, std::string> LocaleTexts(const engine::Resources& resources, const std::string& code,
                                               const std::vector<std::string>& tables, ContentCheckData& data)
{
    std::map<std::string, std::string> texts;
    for (const std::string& table : tables) {
        const std::string path = "Localization/" + code + "/" + table;
        const auto json = resources.LoadJson(path);
        if (!json || !json->is_object()) {
            data.Report(path + ".json is missing or not a JSON object");
            // The other tables are still merged, so a key from the unreadable table is reported as
            // missing as well, after this report.
            continue;
        }
        for (const auto& [key, text] : json->items()) {
            // A key found in two tables takes its text from the later one. A value that is not a
            // string becomes an empty text, so the caller reports it as having no text instead of
            // as missing.
            texts[key] = text.is_string() ? text.get<std::string>() : std::string();
        }
    }
    return texts;
}

} // namespace

void ContentCheck::CheckTexts(const engine::Resources& resources, ContentCheckData& data)
{
    const auto index = resources.LoadJson("Localization/Locales");
    if (!index || !index->is_object()) {
        data.Report("Localization/Locales.json is missing or not a JSON object");
        return;
    }
    // Starting from the required codes means that a locale dropped from the index is still
    // checked; the set also absorbs codes listed twice.
    std::set<std::string> codes(std::begin(REQUIRED_LOCALES), std::end(REQUIRED_LOCALES));
    for (const auto& locale : index->value("locales", nlohmann::json::array())) {
        codes.insert(locale.value("code", std::string()));
    }
    // An index entry without a code was added as an empty string, which would otherwise lead to a
    // path with no locale folder.
    codes.erase("");
    const auto tables = index->value("tables", std::vector<std::string>{});
    const std::set<std::string> keys = UsedKeys(data);
    for (const std::string& code : codes) {
        const auto texts = LocaleTexts(resources, code, tables, data);
        for (const std::string& key : keys) {
            const auto it = texts.find(key);
            if (it == texts.end()) {
                data.Report("Localization: \"" + key + "\" is missing from \"" + code + "\"");
            } else if (it->second.empty()) {
                data.Report("Localization: \"" + key + "\" has no text in \"" + code + "\"");
            }
        }
    }
}

} // namespace Vesk::Core
