#include "tests/support/EngineFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/null/NullFrameDriver.hpp"
#include "engine/sequence/SequenceScheduler.hpp"
#include "engine/tween/TweenManager.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace test {
namespace {

using engine::Clock;

// Counts the frames it was updated in.
struct FrameCounter : engine::Component
{
    void Update() override { ++Updates; }
    int Updates = 0;
};

using Journal = std::vector<std::string>;

// What happened, in order, with the frame and both clocks to the last bit.
void Note(Journal& journal, const std::string& what)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s frame %lld time %a unscaled %a", what.c_str(),
                  static_cast<long long>(engine::Time::FrameCount()), engine::Time::TimeSinceStart(),
                  engine::Time::UnscaledTime());
    journal.push_back(line);
}

engine::Sequence WaitOnce(Journal& journal, float seconds, Clock clock, std::string name)
{
    co_await engine::WaitSeconds(seconds, clock);
    Note(journal, name);
}

engine::Sequence MixedWaits(Journal& journal)
{
    co_await engine::WaitSeconds(0.3f, Clock::Unscaled);
    Note(journal, "unscaled 0.3");
    co_await engine::WaitSeconds(0.7f, Clock::Scaled);
    Note(journal, "then scaled 0.7");
    co_await engine::NextFrame();
    Note(journal, "next frame");
    co_await engine::EndOfFrame();
    Note(journal, "end of frame");
    co_await engine::WaitSeconds(0.0f, Clock::Scaled);
    Note(journal, "zero wait");
}

// Sequences, tweens, delayed calls and a tween timeline on both clocks at a time scale of 2.
void StartScenario(engine::Engine& engine, Journal& journal, float& value)
{
    engine::Time::SetTimeScale(2.0f);
    auto& sequences = engine.Sequences();
    auto& tweens = engine.Tweens();
    sequences.Start(WaitOnce(journal, 0.5f, Clock::Scaled, "scaled 0.5"));
    sequences.Start(WaitOnce(journal, 0.5f, Clock::Unscaled, "unscaled 0.5"));
    sequences.Start(MixedWaits(journal));
    tweens.DelayedCall(
        0.4f,
        [&engine, &journal] {
            Note(journal, "delayed scaled 0.4");
            engine.Sequences().Start(WaitOnce(journal, 0.25f, Clock::Unscaled, "started by a call"));
        },
        Clock::Scaled);
    tweens.DelayedCall(
        0.9f, [&journal] { Note(journal, "delayed unscaled 0.9"); }, Clock::Unscaled);
    tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.25f)
        .SetDelay(0.6f)
        .SetClock(Clock::Unscaled)
        .OnComplete([&journal, &value] { Note(journal, "tween ends at " + std::to_string(value)); });
    tweens.CreateSequence()
        .InsertCallback(0.2f, [&journal] { Note(journal, "timeline 0.2"); })
        .AppendInterval(0.5f)
        .AppendCallback([&journal] { Note(journal, "timeline end"); });
}

struct Outcome
{
    Journal Events;
    std::int64_t FramesRun = 0;
    int Updates = 0;
    double TimeAtEnd = 0.0;
};

Outcome PlayScenario(bool fastForward, std::int64_t frames)
{
    Outcome outcome;
    float value = 0.0f;
    engine::Engine engine(engine::EngineConfig{KALDRUN_TEST_ASSETS});
    const engine::Engine::ActiveScope scope(engine);
    auto& counter = engine::GameObject::Create("Counter").AddComponent<FrameCounter>();
    StartScenario(engine, outcome.Events, value);
    outcome.FramesRun = engine::NullFrameDriver(1.0f / 60.0f, fastForward).Run(engine, {frames});
    outcome.Updates = counter.Updates;
    outcome.TimeAtEnd = engine::Time::TimeSinceStart();
    return outcome;
}

TEST(FastForwardTest, TimedWorkHappensInTheSameOrderOnTheSameFramesAndClocksAsWhenStepped)
{
    engine::Log::SetConsoleEnabled(false);
    const Outcome stepped = PlayScenario(false, 180);
    const Outcome fast = PlayScenario(true, 180);
    engine::Log::SetConsoleEnabled(true);

    ASSERT_EQ(stepped.Events.size(), 13u) << "every wait ends within the run";
    EXPECT_EQ(fast.Events, stepped.Events);
    EXPECT_EQ(fast.FramesRun, 180) << "left-out frames count towards the limit";
    EXPECT_EQ(fast.TimeAtEnd, stepped.TimeAtEnd);
    EXPECT_EQ(stepped.Updates, 180);
    EXPECT_LT(fast.Updates, stepped.Updates / 2) << "frames with only time passing were left out";
    EXPECT_GE(fast.Updates, 1) << "the limit's last frame runs";
}

TEST(FastForwardTest, AWaitOnAStoppedClockNeitherHoldsTheDriverNorEnds)
{
    engine::Log::SetConsoleEnabled(false);
    Journal journal;
    engine::Engine engine(engine::EngineConfig{KALDRUN_TEST_ASSETS});
    const engine::Engine::ActiveScope scope(engine);
    engine::Time::SetTimeScale(0.0f);
    engine.Sequences().Start(WaitOnce(journal, 1.0f, Clock::Scaled, "never"));

    EXPECT_EQ(engine::NullFrameDriver(1.0f / 60.0f, true).Run(engine, {100000}), 100000);
    EXPECT_EQ(engine::Time::FrameCount(), 100000);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.Sequences().RunningCount(), 1);
    engine::Log::SetConsoleEnabled(true);
}

class FastForwardFixtureTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        counter = &engine::GameObject::Create("Counter").AddComponent<FrameCounter>();
        Step();
        SetFastForward(true);
    }

    FrameCounter* counter = nullptr;
    Journal journal;
};

engine::Sequence WaitThenFrames(FrameCounter& counter, std::vector<int>& updatesSeen)
{
    co_await engine::WaitSeconds(1.0f, Clock::Unscaled);
    updatesSeen.push_back(counter.Updates);
    for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame();
        updatesSeen.push_back(counter.Updates);
    }
}

TEST_F(FastForwardFixtureTest, FrameWaitsAfterAJumpStillTakeOneRunFrameEach)
{
    std::vector<int> updatesSeen;
    Engine().Sequences().Start(WaitThenFrames(*counter, updatesSeen));
    StepSeconds(1.2);

    ASSERT_EQ(updatesSeen.size(), 4u);
    EXPECT_LT(updatesSeen[0], 10) << "the second of waiting was jumped over";
    for (std::size_t i = 1; i < updatesSeen.size(); ++i) {
        EXPECT_EQ(updatesSeen[i], updatesSeen[i - 1] + 1) << "each next frame ran its updates";
    }
}

engine::Sequence WaitForUpdates(FrameCounter& counter, std::int64_t& metAtFrame)
{
    co_await engine::WaitUntil([&counter] { return counter.Updates >= 40; }, "40 updates");
    metAtFrame = engine::Time::FrameCount();
}

TEST_F(FastForwardFixtureTest, AConditionWaitKeepsEveryFrameEvenBesideATimeWait)
{
    std::int64_t metAtFrame = 0;
    Engine().Sequences().Start(WaitOnce(journal, 5.0f, Clock::Scaled, "long wait"));
    Engine().Sequences().Start(WaitForUpdates(*counter, metAtFrame));
    Step(40);

    EXPECT_EQ(metAtFrame, 40) << "no frame was left out while the condition was polled";
    const int updatesWhenMet = counter->Updates;
    StepSeconds(5.0);
    EXPECT_LT(counter->Updates, updatesWhenMet + 10)
        << "with only the time wait left, the rest was jumped over";
    EXPECT_EQ(journal.size(), 1u) << "the time wait still ended";
}

TEST_F(FastForwardFixtureTest, NothingIsLeftOutWhileATweenPlaysOrAComponentWaitsToStart)
{
    float value = 0.0f;
    Engine().Tweens().To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
    Step();
    EXPECT_EQ(Engine().SkipIdleFrames(FRAME, 10), 0) << "a playing tween is applied every frame";
    StepSeconds(1.1);
    EXPECT_EQ(value, 1.0f);

    engine::GameObject::Create("Late").AddComponent<FrameCounter>();
    EXPECT_EQ(Engine().SkipIdleFrames(FRAME, 10), 0) << "a new component starts next frame";
    Step();
    EXPECT_EQ(Engine().SkipIdleFrames(FRAME, 10), 10) << "with nothing scheduled every frame is idle";
}

} // namespace
} // namespace test
