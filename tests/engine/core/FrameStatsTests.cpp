#include "tests/support/EngineFixture.hpp"

#include "engine/core/FrameStats.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/RendererComponent.hpp"

namespace test {
namespace {

using Stage = engine::FrameStats::Stage;

// Closes frames of the given total, UI and draw milliseconds.
void AddFrames(engine::FrameStats& stats, const std::vector<std::array<double, 3>>& frames)
{
    for (const auto& [total, ui, draw] : frames) {
        stats.AddToFrame(Stage::Ui, ui / 1000.0);
        stats.AddToFrame(Stage::Draw, draw / 1000.0);
        stats.EndFrame(total / 1000.0);
    }
}

TEST(FrameStatsTest, MedianAndNinetyFifthPercentileAreNearestRanks)
{
    engine::FrameStats stats;
    // Twenty frames of 1..20 ms: the median is the 10th, the 95th percentile the 19th.
    std::vector<std::array<double, 3>> frames;
    for (int ms = 20; ms >= 1; --ms) {
        frames.push_back({ms + 3.0, 1.0, 2.0});
    }
    AddFrames(stats, frames);
    ASSERT_EQ(stats.FrameCount(), 20u);
    const auto update = stats.Summary(Stage::Update);
    EXPECT_NEAR(update.MedianMs, 10.0, 1e-3);
    EXPECT_NEAR(update.P95Ms, 19.0, 1e-3);
    EXPECT_NEAR(stats.Summary(Stage::Ui).MedianMs, 1.0, 1e-3);
    EXPECT_NEAR(stats.Summary(Stage::Draw).P95Ms, 2.0, 1e-3);
}

TEST(FrameStatsTest, OneFrameGivesItselfAndStagesNeverGoNegative)
{
    engine::FrameStats stats;
    // A clock tick can make the stages add up to a little more than the frame.
    AddFrames(stats, {{1.0, 0.7, 0.5}});
    EXPECT_EQ(stats.Summary(Stage::Update).MedianMs, 0.0);
    EXPECT_NEAR(stats.Summary(Stage::Ui).P95Ms, 0.7, 1e-3);
}

TEST(FrameStatsTest, ReportIsOneShortBlock)
{
    engine::FrameStats stats;
    EXPECT_EQ(stats.Report(), "frame stats: no frame was run\n");
    AddFrames(stats, {{4.0, 1.0, 2.0}, {6.0, 1.5, 2.5}});
    EXPECT_EQ(stats.Report(), "frame stats: CPU ms per frame over 2 frames, median / 95th\n"
                              "  update     1.000 /    2.000\n"
                              "  ui         1.000 /    1.500\n"
                              "  draw       2.000 /    2.500\n");
}

// Uses up this thread's CPU time, so the stage it runs in has a known least cost.
void Spin(double seconds)
{
    const double until = engine::FrameStats::ThreadCpuSeconds() + seconds;
    while (engine::FrameStats::ThreadCpuSeconds() < until) {
    }
}

class SlowUpdate final : public engine::Component
{
public:
    void Update() override { Spin(0.002); }
};

class SlowSubmit final : public engine::render::RendererComponent
{
public:
    void Submit(engine::render::DrawList&) override { Spin(0.006); }
};

class FrameStatsEngineTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine().AddService(std::make_unique<engine::render::RenderService>(
            engine::render::CreateRenderer(engine::render::RendererOptions{})));
        auto& object = Engine().ActiveScene().CreateObject("Slow");
        object.AddComponent<SlowUpdate>();
        object.AddComponent<SlowSubmit>();
    }
};

TEST_F(FrameStatsEngineTest, EachFrameSplitsItsTimeIntoUpdateUiAndDraw)
{
    Step(2); // the first frame runs Start, not Update
    engine::FrameStats stats;
    Engine().SetFrameStats(&stats);
    Step(3);
    Engine().SetFrameStats(nullptr);
    Step(1);
    ASSERT_EQ(stats.FrameCount(), 3u);
    const auto update = stats.Summary(Stage::Update);
    const auto ui = stats.Summary(Stage::Ui);
    EXPECT_GE(update.MedianMs, 2.0);
    EXPECT_GE(ui.MedianMs, 6.0);
    // The canvas walk is not counted again as update.
    EXPECT_LT(update.MedianMs, ui.MedianMs);
    EXPECT_LT(stats.Summary(Stage::Draw).MedianMs, ui.MedianMs);
}

} // namespace
} // namespace test
