#pragma once

// Everything the content check reads, loaded once: the content tables, the raw deck
// kinds, the data files under "Data/", the codex order and the problems found so far.
// A missing or unreadable file is a problem of its own and leaves its JSON an empty object.

#include "game/Game/ContentLists.hpp"
#include "game/Game/GameEventDataConfig.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace Vesk::Core {

struct ContentCheckData
{
    ContentLists Lists;
    // Rows of each table after the header, blank ones included.
    int UnitRows = 0;
    int DeckRows = 0;
    // The kind column of each deck row by deck id ("" for a row without one).
    std::vector<std::string> DeckKinds;
    // Every event row that could be read, in table order.
    std::vector<GameEventDataConfig> Events;
    nlohmann::json Sins;
    nlohmann::json Locations;
    nlohmann::json Characters;
    nlohmann::json Config;
    nlohmann::json Board;
    nlohmann::json Codex;
    std::vector<std::string> Problems;
    // Text keys named by data files the text check does not read itself (the world maps' look).
    std::vector<std::string> TextKeys;

    // Loads the tables (their log warnings and errors become problems) and the data files.
    void Load(const engine::Resources& resources);
    void Report(std::string problem) { Problems.push_back(std::move(problem)); }

    // The unit or deck with that id, found by id so that skipped rows do not shift it; null when none.
    const UnitData* Unit(int id) const;
    const Gameplay::DeckData* Deck(int id) const;
    // The deck's unit ids; empty when there is no such deck.
    std::vector<int> DeckUnits(int id) const;
    // The ids of a list of decks, in order.
    static std::vector<int> DeckIds(const ContentLists::DeckList& decks);
    // An integer list member of a JSON object; empty when absent. Throws on a wrong type.
    static std::vector<int> IntList(const nlohmann::json& object, const char* key);
};

} // namespace Vesk::Core
