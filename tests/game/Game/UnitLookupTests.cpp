#include "tests/game/support/GameFixture.hpp"

#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Core::GameData;

std::string UnitRow(const std::string& name)
{
    return name + ",Real,Desc,Gameplay/Units/x,Human,None,None,Lore,Follower,3,1,"
                  "Attack;Defend;None;None;None;Defend,{},0,1,,0";
}

// The game data started on a units table whose second row is broken, so ids 2 and 3 sit at list
// positions 1 and 2.
class UnitLookupTest : public GameFixture
{
protected:
    GameData& Boot()
    {
        WriteAsset("UnitsData.csv", "Name,RealName,Description,ResourcePath,Tag1,Tag2,Tag3,Lore,Tier,HP,"
                                    "Attack,Side,Effect,EvoToID,RecruitType,Note,WikiID,UnitCondition\n" +
                                        UnitRow("U0") + "\nbroken,row\n" + UnitRow("U2") + "\n" +
                                        UnitRow("U3") + "\n");
        StartEngine();
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        GameData& data = Add<GameData>("GameData");
        Step();
        return data;
    }
};

TEST_F(UnitLookupTest, IdsAfterASkippedRowNameTheirOwnUnits)
{
    GameData& data = Boot();
    ASSERT_EQ(data.UnitList.size(), 3U);
    for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{0, "U0"}, {2, "U2"}, {3, "U3"}}) {
        const auto unit = data.FindUnit(id);
        ASSERT_NE(unit, nullptr) << id;
        EXPECT_EQ(unit->Name, name);
        EXPECT_EQ(unit->ID, id);
    }
    EXPECT_TRUE(Messages(LogLevel::Warning).empty());
}

TEST_F(UnitLookupTest, AbsentIdsGiveNothingAndAWarningNamingThem)
{
    GameData& data = Boot();
    for (const int id : {1, -1, 3 + 1, 2147483647}) {
        EXPECT_EQ(data.FindUnit(id), nullptr) << id;
        EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Unit id " + std::to_string(id) +
                                                           " is not in the units table"))
            << id;
    }
}

TEST_F(UnitLookupTest, DeckUnitsAfterASkippedRowAreTheUnitsOfTheirIds)
{
    GameData& data = Boot();
    Vesk::Gameplay::DeckData deck;
    deck.Units = {3, 1, 2};
    const auto& units = deck.GetAllUnit();
    ASSERT_EQ(units.size(), 2U) << "the missing id 1 is left out";
    EXPECT_EQ(units[0]->Name, "U3");
    EXPECT_EQ(units[1]->Name, "U2");
    EXPECT_TRUE(deck.HasValidMainUnit());
    EXPECT_EQ(deck.DeckName(), "U3");
    EXPECT_EQ(data.FindUnit(3), units[0]);
}

} // namespace
} // namespace test
