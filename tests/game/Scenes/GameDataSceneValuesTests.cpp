/*
 * Checks how the JSON files under Data fill the game data: once with the shipped files, and once
 * with files the test writes, some of them broken or absent. Both tests add an empty GameData, run
 * Apply on it with the engine's resources, then look at the fields and at the log. The log matters
 * as much as the values, because a file that fails leaves the defaults in place and only its log
 * line tells.
 */
#include "tests/game/support/GameFixture.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"

namespace test {
namespace {

using Vesk::GameDataSceneValues;
using Vesk::Core::GameData;

class GameDataSceneValuesTest : public GameFixture
{};

TEST_F(GameDataSceneValuesTest, ShippedValuesReachTheGameData)
{
    StartEngine(true);
    // The values go in between BeginConstruction and EndConstruction, so the object is already
    // filled when construction ends.
    Engine().BeginConstruction();
    GameData& data = Add<GameData>("GameData");
    GameDataSceneValues::Apply(data, Engine().GetResources());
    Engine().EndConstruction();
    EXPECT_EQ(data.AvailableSin.size(), 70U);
    EXPECT_EQ(data.AvailableSin[0].SinName, "Sin_GreedyPlunder_Name");
    ASSERT_FALSE(data.PickableSin.empty());
    EXPECT_EQ(data.PickableSin.front().Ability, data.AvailableSin.front().Ability);
    EXPECT_EQ(data.MC_ID, (std::vector<int>{6, 108, 110, 142}));
    EXPECT_EQ(data.NumberOfLocationOnThreatLevel.size(), 7U);
    EXPECT_EQ(data.UnitFactionColor.size(), 4U);
    EXPECT_EQ(data.MobEnemyArmoryCostMultiplierPerDifficulty.size(), 7U);
    ASSERT_EQ(data.GrowthAbilities.size(), 6U);
    const Vesk::Gameplay::VurorAbility eating{.ID = 4, .AbiName = "Growth_4_Name", .AbiDescription = "Growth_4_Desc",
                                              .Ability = Vesk::Gameplay::GrowthAbility::EnjoyEating, .AppearLevel = 5};
    EXPECT_EQ(data.GrowthAbilities[4], eating);
    // Both the missing-file and the unreadable-file message contain this fragment, so one search
    // over the log covers every data file.
    for (const auto& line : Logs().Lines()) {
        EXPECT_EQ(line.Message.find("Game data values"), std::string::npos) << line.Message;
    }
}

TEST_F(GameDataSceneValuesTest, MissingAndBrokenFilesKeepTheDefaultsWithALogLine)
{
    WriteAsset("Data/GameConfig.json", R"({"StartCP": "two"})");
    WriteAsset("Data/Sins.json", R"({"AvailableSin": [{"ID": 0, "Ability": 5, "Param": 3}]})");
    // Row 0 has text for its ID and is dropped alone, so the row with ID 7 ends up at index 0.
    WriteAsset("Data/Characters.json", R"({"GrowthAbilities": [{"ID": "one"}, {"ID": 7, "Ability": 5}]})");
    StartEngine();
    GameData& data = Add<GameData>("GameData");
    // The default is read before Apply, so the test holds whatever number StartCP starts with.
    const int startCP = data.StartCP;
    GameDataSceneValues::Apply(data, Engine().GetResources());
    EXPECT_EQ(data.StartCP, startCP);
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Error,
                                        "Game data values \"Data/GameConfig\" could not be read"));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Game data values \"Data/Locations\" are missing; the defaults stay"));
    ASSERT_EQ(data.AvailableSin.size(), 1U);
    EXPECT_EQ(data.AvailableSin[0].Param, 3) << "a good file still loads beside a broken one";
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Error,
                                        "Growth ability row 0 of \"Data/Characters\" is skipped"));
    ASSERT_EQ(data.GrowthAbilities.size(), 1U) << "a bad row keeps the rows after it";
    EXPECT_EQ(data.GrowthAbilities[0].ID, 7);
    EXPECT_EQ(data.GrowthAbilities[0].Ability, Vesk::Gameplay::GrowthAbility::EnjoyEating);
}

} // namespace
} // namespace test
