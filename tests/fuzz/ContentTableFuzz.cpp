// The four content tables share this harness; the build picks one with FUZZ_TABLE.

#include "tests/fuzz/FuzzSupport.hpp"

#include "game/Game/ContentTables.hpp"
#include "game/Game/UnitCodexOrderConfig.hpp"

#include <array>

namespace {

using Vesk::Core::ContentTables;

struct Table
{
    const char* File;
    void (*Load)(const engine::Resources&, Vesk::Core::ContentLists&);
};

constexpr std::array<Table, 4> TABLES = {{{"UnitsData.csv", &ContentTables::LoadUnits},
                                          {"ItemConsumeData.csv", &ContentTables::LoadConsumables},
                                          {"ItemEquipmentData.csv", &ContentTables::LoadEquipment},
                                          {"BattleDeckData.csv", &ContentTables::LoadBattleDecks}}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The shipped codex order renumbers whatever units the table gives.
    using Vesk::Core::UnitCodexOrderConfig;
    static const std::string codexOrder =
        engine::Resources(KALDRUN_FUZZ_ASSETS).LoadText(UnitCodexOrderConfig::RESOURCE_PATH).value_or("");
    const Table& table = TABLES[FUZZ_TABLE];
    const auto resources =
        fuzz::StoreWith(table.File, fuzz::Text(data, size),
                        {{std::string(UnitCodexOrderConfig::RESOURCE_PATH) + ".json", codexOrder}});
    Vesk::Core::ContentLists lists;
    table.Load(resources, lists);
    return 0;
}
