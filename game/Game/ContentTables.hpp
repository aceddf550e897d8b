#pragma once

// Reads the content tables, comma-separated text with a header row, into the content
// lists: "UnitsData" (then the codex order), "ItemConsumeData", "ItemEquipmentData"
// and "BattleDeckData". A record's id is its line number minus 1, so blank or skipped
// lines still use up their id. Each bad row is reported and skipped; a missing table
// leaves its lists as they were.
//
// A table is parsed once per process for each text it has (the units with their codex
// order) and kept read-only; every load hands out its own copies of the records and
// writes the same log lines as the first.

#include "game/Game/ContentLists.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Vesk::Core {

class ContentTables
{
public:
    static void LoadUnits(const engine::Resources& resources, ContentLists& lists);
    static void LoadConsumables(const engine::Resources& resources, ContentLists& lists);
    static void LoadEquipment(const engine::Resources& resources, ContentLists& lists);
    static void LoadBattleDecks(const engine::Resources& resources, ContentLists& lists);
    // Renumbers WikiID so the codex order comes first and the numbering has no gaps.
    static void ApplyCodexOrder(const engine::Resources& resources,
                                std::vector<std::shared_ptr<UnitData>>& units);
    // All four, in order.
    static void LoadAll(const engine::Resources& resources, ContentLists& lists);
    // Forgets every parsed table, so the next load of each parses its text again.
    static void ClearCache();

    // Splits at every "\r\n" and "\n"; a lone carriage return stays in its line.
    static std::vector<std::string_view> SplitLines(std::string_view text);
};

} // namespace Vesk::Core
