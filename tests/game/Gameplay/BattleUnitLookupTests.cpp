#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/net/NetworkView.hpp"
#include "game/Gameplay/NetworkUnitRegistrar.hpp"

#include <algorithm>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;

// An idle battle whose units table lost the row of id 1, as a skipped table row leaves it:
// ids 2 to 4 sit one place below their id in the list.
class BattleUnitLookupTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        Data->UnitList.erase(Data->UnitList.begin() + 1);
        BuildIdleBattle();
    }

    // A unit object made the way the room makes one, with the three values it was created with.
    TileUnit& NetworkUnit(engine::net::NetArgs values)
    {
        Engine().BeginConstruction();
        auto& object = Engine().ActiveScene().CreateObject("NetworkUnit");
        auto& unit = object.AddComponent<TileUnit>();
        object.AddComponent<engine::net::NetworkView>().SetInstantiationData(std::move(values));
        object.AddComponent<NetworkUnitRegistrar>().Manager.Reset(Manager);
        Engine().EndConstruction();
        return unit;
    }

    bool Registered(const TileUnit& unit)
    {
        const auto& cards = Manager->SecondPlayerActualCard();
        return std::any_of(cards.begin(), cards.end(), [&](const auto& ref) { return ref.Get() == &unit; });
    }
};

TEST_F(BattleUnitLookupTest, SummonAndSpawnOfALaterIdMakeThatUnit)
{
    TileUnit* spawned = Manager->SpawnUnit({}, 3, UnitType::Red, 0);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Data().Name, "Unit_3");

    Manager->Summon({.Faction = UnitType::Blue, .Code = 4, .Tile = Board->GetTile(CENTRE)}, nullptr);
    Step();
    const TileUnit* summoned = Board->GetTile(CENTRE)->Unit();
    ASSERT_NE(summoned, nullptr);
    EXPECT_EQ(summoned->Data().Name, "Unit_4");
    EXPECT_EQ(summoned->Data().ID, 4);
}

TEST_F(BattleUnitLookupTest, SummonOfAMissingIdLogsAndPlacesNothing)
{
    Manager->Summon({.Faction = UnitType::Blue, .Code = 1, .Tile = Board->GetTile(CENTRE)}, nullptr);
    Step();
    EXPECT_EQ(Board->GetTile(CENTRE)->Unit(), nullptr);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "Unit id 1 is not in the units table"));
}

TEST_F(BattleUnitLookupTest, NetworkUnitOfALaterIdIsThatUnit)
{
    TileUnit& unit = NetworkUnit({3, static_cast<int>(UnitType::Red), 7});
    EXPECT_EQ(unit.Data().Name, "Unit_3");
    EXPECT_EQ(unit.UnitFaction(), UnitType::Red);
    EXPECT_TRUE(Registered(unit));
}

TEST_F(BattleUnitLookupTest, NetworkUnitNamingNoUnitStaysOutOfTheBattle)
{
    for (const int id : {1, -1, 5, 2147483647}) {
        TileUnit& unit = NetworkUnit({id, static_cast<int>(UnitType::Red), 7});
        EXPECT_FALSE(Registered(unit)) << id;
        EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                    "Unit id " + std::to_string(id) + " is not in the units table"))
            << id;
    }
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error),
                testing::Contains(testing::HasSubstr("carries values that name no unit")));
}

} // namespace
} // namespace test
