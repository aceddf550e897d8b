#include "tests/game/support/GameFixture.hpp"

#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/Scenes/StartScene.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {
namespace {

class GameScenesTest : public GameFixture
{};

TEST_F(GameScenesTest, StartSceneWakesTheLongLivedServicesAndLoadsTheContent)
{
    StartEngine(true);
    Vesk::RegisterGameScenes(Engine());
    ASSERT_TRUE(Engine().LoadScene(Vesk::START_SCENE_INDEX));
    Step(2);
    EXPECT_EQ(Engine().ActiveScene().GetName(), Vesk::START_SCENE_NAME);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0);
    ASSERT_NE(Vesk::Common::VeskSaveManager::Instance(), nullptr);
    ASSERT_NE(Vesk::UI::VeskLocalizeManager::Instance(), nullptr);
    const auto* data = Vesk::Core::GameData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->UnitList.empty());
    EXPECT_FALSE(data->BattleDeckData.empty());
    // The save manager woke first: the game data's reads come after the store opened.
    const auto& lines = Logs().Lines();
    EXPECT_EQ(lines.front().Message, "Obtained Unit Count = 0");
}

} // namespace
} // namespace test
