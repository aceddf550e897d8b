#include "game/Game/ContentCheck.hpp"

#include "engine/core/Log.hpp"
#include "game/Game/ContentTables.hpp"

namespace Vesk::Core {
namespace {

template <class T>
void CheckIds(const std::vector<std::shared_ptr<T>>& list, const char* table,
              std::vector<std::string>& problems)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->ID != static_cast<int>(i)) {
            problems.push_back(std::string(table) + ": record " + std::to_string(i) + " has id " +
                               std::to_string(list[i]->ID));
        }
    }
}

} // namespace

std::vector<std::string> ContentCheck::Run(const engine::Resources& resources)
{
    std::vector<std::string> problems;
    const int sink = engine::Log::AddSink([&problems](const engine::LogLine& line) {
        if (line.Level != engine::LogLevel::Info) {
            problems.push_back(line.Message);
        }
    });
    ContentLists lists;
    ContentTables::LoadAll(resources, lists);
    engine::Log::RemoveSink(sink);

    CheckIds(lists.UnitList, "UnitsData", problems);
    CheckIds(lists.BattleDeckData, "BattleDeckData", problems);
    CheckIds(lists.AvailableConsumable, "ItemConsumeData", problems);
    CheckIds(lists.AvailableEquipment, "ItemEquipmentData", problems);
    const int unitCount = static_cast<int>(lists.UnitList.size());
    for (const auto& unit : lists.UnitList) {
        if (unit->EvoToID != 0 && (unit->EvoToID < 0 || unit->EvoToID >= unitCount)) {
            problems.push_back("UnitsData: unit " + std::to_string(unit->ID) + " has the blessed form " +
                               std::to_string(unit->EvoToID) + ", which is no unit");
        }
    }
    for (const auto& deck : lists.BattleDeckData) {
        for (int id : deck->Units) {
            if (id < 0 || id >= unitCount) {
                problems.push_back("BattleDeckData: deck " + std::to_string(deck->ID) + " holds unit " +
                                   std::to_string(id) + ", which is no unit");
            }
        }
    }
    return problems;
}

} // namespace Vesk::Core
