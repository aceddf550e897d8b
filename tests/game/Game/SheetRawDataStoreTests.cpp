#include "tests/game/support/GameFixture.hpp"

#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/PlayerHealth.hpp"
#include "game/Game/SheetRawDataStore.hpp"
#include "game/Game/UnitData.hpp"

namespace test {
namespace {

using Vesk::Core::SheetRawDataStore;

class SheetRawDataStoreTest : public GameFixture
{};

TEST_F(SheetRawDataStoreTest, LooksUpSheetsRowsAndCellsExactly)
{
    WriteAsset(
        "GameDataSheets/KaldrunGameDataSheetSnapshot.json",
        R"({"sheets":[{"name":"Units","headers":["id","name"],"rows":[{"cells":[]},{"cells":["7","Squire"]}]},)"
        R"({"name":"Units","headers":["other"],"rows":[]},{"name":"Bare"}]})");
    StartEngine();
    ASSERT_TRUE(SheetRawDataStore::IsLoaded());
    const auto* sheet = SheetRawDataStore::GetSheet("Units");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->headers.front(), "id") << "the first of two sheets with one name wins";
    const auto* row = SheetRawDataStore::FindRowByFirstColumn("Units", "7");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(SheetRawDataStore::GetCell(row, 1), "Squire");
    EXPECT_EQ(SheetRawDataStore::GetCell(row, 2), "");
    EXPECT_EQ(SheetRawDataStore::GetCell(row, -1), "");
    EXPECT_EQ(SheetRawDataStore::GetCell(sheet, row, "name"), "Squire");
    EXPECT_EQ(SheetRawDataStore::GetCell(sheet, row, "Name"), "") << "headers are case-sensitive";
    EXPECT_EQ(SheetRawDataStore::FindRowByFirstColumn("Bare", "7"), nullptr);
    EXPECT_EQ(SheetRawDataStore::GetSheet("units"), nullptr);
}

TEST_F(SheetRawDataStoreTest, AMissingSnapshotIsTriedAgainOnEachUse)
{
    StartEngine();
    EXPECT_FALSE(SheetRawDataStore::IsLoaded());
    EXPECT_EQ(SheetRawDataStore::GetSheet("Units"), nullptr);
    EXPECT_EQ(SheetRawDataStore::GetCell(nullptr, 0), "");
    WriteAsset("GameDataSheets/KaldrunGameDataSheetSnapshot.json", R"({"sheets":[{"name":"Units"}]})");
    EXPECT_TRUE(SheetRawDataStore::IsLoaded());
}

TEST_F(SheetRawDataStoreTest, ItemsAndHealthWriteTheirLines)
{
    StartEngine();
    Vesk::Core::Consumable herb;
    herb.Name = "Item_Name_0";
    herb.Consume();
    Vesk::Core::Equipment sword;
    sword.Name = "Equipment_Name_0";
    Vesk::Core::UnitData unit;
    unit.Name = "Unit_Name_0";
    sword.Equip(unit);
    const auto copy = sword.Clone();
    copy->Upgraded = true;
    EXPECT_FALSE(sword.Upgraded);

    engine::ObservableFloat health(10.0f);
    Add<Vesk::Core::PlayerHealth>("Health")._currentHealth = &health;
    Step();
    health.SetValue(4.0f);
    health.SetValue(6.0f);
    EXPECT_EQ(Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Item_Name_0 consumed.", "Equipment_Name_0 equipped on Unit_Name_0.",
                                        "Damaged", "Healed"}));
}

} // namespace
} // namespace test
