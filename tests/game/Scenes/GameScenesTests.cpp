#include "tests/support/EngineFixture.hpp"

#include "game/Scenes/GameScenes.hpp"
#include "game/Scenes/StartScene.hpp"

namespace test {
namespace {

class GameScenesTest : public EngineFixture
{};

TEST_F(GameScenesTest, StartSceneIsTheFirstBuildIndex)
{
    Vesk::RegisterGameScenes(Engine());
    ASSERT_TRUE(Engine().LoadScene(Vesk::START_SCENE_INDEX));
    Step();
    EXPECT_EQ(Engine().ActiveScene().GetName(), Vesk::START_SCENE_NAME);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace test
