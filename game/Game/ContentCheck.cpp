/*
 * Loads the shipped content into one data object, runs the checks over it and returns the problems
 * gathered there, in the order found. Loading comes first and may already report problems; the
 * checks then append to the same list. The table check compares row counts with records read, and
 * ids with list positions.
 */
#include "game/Game/ContentCheck.hpp"

#include "game/Game/ContentCheckData.hpp"

namespace Vesk::Core {
namespace {

template <class T>
void CheckIds(const std::vector<std::shared_ptr<T>>& list, const char* table, ContentCheckData& data)
{
    // If records with ids 0, 1 and 3 were read, record 2 is reported with id 3.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->ID != static_cast<int>(i)) {
            data.Report(std::string(table) + ": record " + std::to_string(i) + " has id " +
                        std::to_string(list[i]->ID));
        }
    }
}

void CheckRowCount(const char* table, int rows, std::size_t read, ContentCheckData& data)
{
    if (static_cast<std::size_t>(rows) != read) {
        data.Report(std::string(table) + ": " + std::to_string(rows) + " rows but " + std::to_string(read) +
                    " records were read");
    }
}

} // namespace

std::vector<std::string> ContentCheck::Run(const engine::Resources& resources)
{
    ContentCheckData data;
    data.Load(resources);
    // The name goes into the message for a malformed file, to tell which check was cut short.
    const std::pair<const char*, void (*)(ContentCheckData&)> checks[] = {{"tables", CheckTables},
                                                                          {"references", CheckReferences},
                                                                          {"named ids", CheckNamedIds},
                                                                          {"board", CheckBoard},
                                                                          {"events", CheckEvents}};
    for (const auto& [name, check] : checks) {
        // A JSON value of the wrong type throws and ends just this check: what it had already
        // reported stays in the list, and the next check still runs.
        try {
            check(data);
        } catch (const nlohmann::json::exception& error) {
            data.Report(std::string("a data file read by the ") + name +
                        " check is malformed: " + error.what());
        }
    }
    // World maps go before the texts, since the text keys they name are kept in TextKeys for the
    // text check.
    CheckWorldMaps(resources, data);
    try {
        CheckTexts(resources, data);
    } catch (const nlohmann::json::exception& error) {
        data.Report(std::string("a localisation table is malformed: ") + error.what());
    }
    return data.Problems;
}

void ContentCheck::CheckTables(ContentCheckData& data)
{
    // Blank unit rows are passed over without a log line; the row count still shows them.
    CheckRowCount("UnitsData", data.UnitRows, data.Lists.UnitList.size(), data);
    CheckRowCount("BattleDeckData", data.DeckRows, data.Lists.BattleDeckData.size(), data);
    CheckIds(data.Lists.UnitList, "UnitsData", data);
    CheckIds(data.Lists.BattleDeckData, "BattleDeckData", data);
    CheckIds(data.Lists.AvailableConsumable, "ItemConsumeData", data);
    CheckIds(data.Lists.AvailableEquipment, "ItemEquipmentData", data);
}

} // namespace Vesk::Core
