/*
 * Gathers what the checks read and answers lookups on it. Load reads the tables while a log sink
 * turns warnings and errors into problems, then takes row counts and deck kinds from the raw table
 * text, and last reads the JSON files. Raw rows keep their place even when a loader skips one, so
 * the two views can be compared.
 */
#include "game/Game/ContentCheckData.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/ContentTables.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>

namespace Vesk::Core {
namespace {

// Lines less the header: 151 lines give 150 rows. A table that cannot be loaded counts as 0.
int DataRows(const engine::Resources& resources, const char* table)
{
    const auto text = resources.LoadText(table);
    return text ? static_cast<int>(ContentTables::SplitLines(*text).size()) - 1 : 0;
}

} // namespace

void ContentCheckData::Load(const engine::Resources& resources)
{
    // The sink captures this object, so it has to be removed before the object goes away.
    const int sink = engine::Log::AddSink([this](const engine::LogLine& line) {
        if (line.Level != engine::LogLevel::Info) {
            Report(line.Message);
        }
    });
    // Tables before events, because ParseEvents is given the deck list.
    ContentTables::LoadAll(resources, Lists);
    if (const auto events = resources.LoadText("EventData")) {
        std::vector<GameEventDataConfig> enabled;
        GameData::ParseEvents(*events, Lists.BattleDeckData, Events, enabled);
    } else {
        // Logged while the sink is still attached, so it becomes a problem too.
        engine::Log::Error("EventData.csv not found in Resources!");
    }
    engine::Log::RemoveSink(sink);

    UnitRows = DataRows(resources, "UnitsData");
    DeckRows = DataRows(resources, "BattleDeckData");
    if (const auto decks = resources.LoadText("BattleDeckData")) {
        const auto lines = ContentTables::SplitLines(*decks);
        for (std::size_t line = 1; line < lines.size(); ++line) {
            const auto fields = Common::VeskUtils::Split(lines[line], ',');
            DeckKinds.emplace_back(fields.size() > 33 ? fields[33] : std::string_view{});
        }
    }
    const std::pair<const char*, nlohmann::json*> files[] = {
        {"Data/Sins", &Sins},         {"Data/Locations", &Locations}, {"Data/Characters", &Characters},
        {"Data/GameConfig", &Config}, {"Data/Board", &Board},         {"UnitCodexOrder", &Codex}};
    for (const auto& [path, json] : files) {
        auto loaded = resources.LoadJson(path);
        if (loaded && loaded->is_object()) {
            *json = std::move(*loaded);
        } else {
            // The empty object set below lets later value() calls return their defaults; on a null
            // value they would throw.
            Report(std::string(path) + ".json is missing or not a JSON object");
            *json = nlohmann::json::object();
        }
    }
}

const UnitData* ContentCheckData::Unit(int id) const
{
    const auto it = std::find_if(Lists.UnitList.begin(), Lists.UnitList.end(),
                                 [id](const auto& unit) { return unit->ID == id; });
    return it == Lists.UnitList.end() ? nullptr : it->get();
}

const Gameplay::DeckData* ContentCheckData::Deck(int id) const
{
    const auto it = std::find_if(Lists.BattleDeckData.begin(), Lists.BattleDeckData.end(),
                                 [id](const auto& deck) { return deck->ID == id; });
    return it == Lists.BattleDeckData.end() ? nullptr : it->get();
}

std::vector<int> ContentCheckData::DeckUnits(int id) const
{
    const auto* deck = Deck(id);
    return deck ? deck->Units : std::vector<int>{};
}

std::vector<int> ContentCheckData::DeckIds(const ContentLists::DeckList& decks)
{
    std::vector<int> ids;
    for (const auto& deck : decks) {
        ids.push_back(deck->ID);
    }
    return ids;
}

std::vector<int> ContentCheckData::IntList(const nlohmann::json& object, const char* key)
{
    return object.value(key, std::vector<int>{});
}

} // namespace Vesk::Core
