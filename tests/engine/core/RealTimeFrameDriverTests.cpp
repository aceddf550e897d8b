#include "tests/support/EngineFixture.hpp"

#include "engine/core/RealTimeFrameDriver.hpp"
#include "engine/core/Time.hpp"

namespace test {
namespace {

// Asks the engine to quit after a number of frames and notes each frame's delta.
class QuitAfter final : public engine::EngineService
{
public:
    explicit QuitAfter(int frames) : _frames(frames) {}
    void OnFrameStage(engine::FrameStage stage) override
    {
        if (stage != engine::FrameStage::Input) {
            return;
        }
        Deltas.push_back(engine::Time::UnscaledDeltaTime());
        if (static_cast<int>(Deltas.size()) == _frames) {
            engine::Engine::Current().RequestQuit();
        }
    }
    std::vector<float> Deltas;

private:
    int _frames;
};

class RealTimeFrameDriverTest : public EngineFixture
{
protected:
    void TearDown() override
    {
        engine::Time::SetTargetFrameRate(60);
        EngineFixture::TearDown();
    }
};

TEST_F(RealTimeFrameDriverTest, StopsOnQuitRequestWithRealDeltas)
{
    engine::Time::SetTargetFrameRate(0);
    auto& probe = Engine().AddService(std::make_unique<QuitAfter>(3));
    engine::RealTimeFrameDriver driver;
    EXPECT_EQ(driver.Run(Engine(), {}), 3);
    ASSERT_EQ(probe.Deltas.size(), 3u);
    for (float delta : probe.Deltas) {
        EXPECT_GE(delta, 0.0f);
        EXPECT_LE(delta, engine::RealTimeFrameDriver::MAX_FRAME_SECONDS);
    }
}

TEST_F(RealTimeFrameDriverTest, StopsAtTheFrameLimitWhilePacing)
{
    engine::Time::SetTargetFrameRate(1000);
    Engine().AddService(std::make_unique<QuitAfter>(100));
    engine::RealTimeFrameDriver driver;
    EXPECT_EQ(driver.Run(Engine(), {4}), 4);
}

TEST_F(RealTimeFrameDriverTest, PacesBetweenFramesButNotAfterTheLast)
{
    struct Case
    {
        engine::RunLimits Limits;
        int QuitAfterFrames;
        int Waits;
    };
    // A frame limit, a quit request, and one frame: no wait once the run is over.
    for (const Case& each : {Case{{3}, 100, 2}, Case{{}, 2, 1}, Case{{1}, 100, 0}}) {
        engine::Engine fresh; // a quit request cannot be taken back
        engine::Time::SetTargetFrameRate(1000);
        auto& probe = fresh.AddService(std::make_unique<QuitAfter>(each.QuitAfterFrames));
        int waits = 0;
        engine::RealTimeFrameDriver driver([&waits](engine::RealTimeFrameDriver::WallClock::time_point) { ++waits; });
        driver.Run(fresh, each.Limits);
        EXPECT_EQ(waits, each.Waits) << "after " << probe.Deltas.size() << " frames";
    }
}

} // namespace
} // namespace test
