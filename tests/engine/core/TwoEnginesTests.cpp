#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Singleton.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

class Registry : public engine::Singleton<Registry>
{};

// Two game clients in one process, as the online battle tests run them.
TEST(TwoEnginesTest, EachEngineKeepsItsOwnClocksRandomStreamAndSingletons)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine blue;
    engine::Engine red;

    for (engine::Engine* client : {&blue, &red}) {
        const engine::Engine::ActiveScope scope(*client);
        engine::GameObject::Create("Registry").AddComponent<Registry>();
        engine::Random::InitState(77);
    }
    blue.RunFrame(0.5f);
    blue.RunFrame(0.5f);
    red.RunFrame(0.25f);

    int blueDraw = 0;
    Registry* blueRegistry = nullptr;
    {
        const engine::Engine::ActiveScope scope(blue);
        EXPECT_DOUBLE_EQ(engine::Time::UnscaledTime(), 1.0);
        EXPECT_EQ(engine::Time::FrameCount(), 2);
        blueDraw = engine::Random::Range(0, 1000000);
        blueRegistry = Registry::Instance();
    }
    {
        const engine::Engine::ActiveScope scope(red);
        EXPECT_DOUBLE_EQ(engine::Time::UnscaledTime(), 0.25);
        EXPECT_EQ(engine::Random::Range(0, 1000000), blueDraw) << "same seed, same draws, apart";
        ASSERT_NE(Registry::Instance(), nullptr);
        EXPECT_NE(Registry::Instance(), blueRegistry);
    }
    engine::Log::SetConsoleEnabled(true);
}

} // namespace
} // namespace test
