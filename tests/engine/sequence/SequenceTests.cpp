#include "tests/support/EngineFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/sequence/SequenceScheduler.hpp"

namespace test {
namespace {

using engine::Clock;
using ::testing::ElementsAre;

struct Host : engine::Component
{};

// Sets a flag when destroyed: stands for a scope guard inside a sequence.
struct Guard
{
    int* Count;
    ~Guard() { ++*Count; }
};

class SequenceTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        host = &engine::GameObject::Create("Host").AddComponent<Host>();
    }

    Host* host = nullptr;
    std::vector<std::string> journal;
};

engine::Sequence WaitThenMark(double* markedAt, float seconds, Clock clock)
{
    co_await engine::WaitSeconds(seconds, clock);
    *markedAt = engine::Time::UnscaledTime();
}

TEST_F(SequenceTest, ScaledWaitsTakeHalfTheRealTimeUnderTimeScaleTwoAndUnscaledOnesDoNot)
{
    engine::Time::SetTimeScale(2.0f);
    double scaledAt = -1;
    double unscaledAt = -1;
    host->StartSequence(WaitThenMark(&scaledAt, 1.0f, Clock::Scaled));
    host->StartSequence(WaitThenMark(&unscaledAt, 1.0f, Clock::Unscaled));

    StepSeconds(0.6);
    EXPECT_NEAR(scaledAt, 0.5, FRAME + 1e-6) << "1 s of scaled time passes in 0.5 s of real time";
    EXPECT_LT(unscaledAt, 0);
    StepSeconds(0.5);
    EXPECT_NEAR(unscaledAt, 1.0, FRAME + 1e-6);
}

engine::Sequence Child(std::vector<std::string>& journal)
{
    journal.push_back("child begins");
    co_await engine::NextFrame();
    journal.push_back("child ends");
}

engine::Sequence Parent(std::vector<std::string>& journal)
{
    journal.push_back("parent begins");
    co_await Child(journal);
    journal.push_back("parent goes on");
}

TEST_F(SequenceTest, RunsToItsFirstWaitAtOnceAndWaitsForANestedSequence)
{
    auto handle = host->StartSequence(Parent(journal));
    EXPECT_THAT(journal, ElementsAre("parent begins", "child begins"));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_THAT(journal, ElementsAre("parent begins", "child begins", "child ends", "parent goes on"));
    EXPECT_FALSE(handle.IsRunning());
}

engine::Sequence GuardedWait(int* guards, bool* ranOn)
{
    Guard guard{guards};
    co_await engine::WaitSeconds(2.0f, Clock::Scaled);
    *ranOn = true;
}

TEST_F(SequenceTest, DestroyingTheOwnerDuringAWaitRunsTheGuardOnceAndNeverTheRest)
{
    int guards = 0;
    bool ranOn = false;
    host->StartSequence(GuardedWait(&guards, &ranOn));
    Step(10);
    engine::Destroy(host->GetGameObject());
    Step();
    EXPECT_EQ(guards, 1);
    StepSeconds(3.0);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(Engine().Sequences().RunningCount(), 0);
}

// A driver that plays through sequences counts as idle once none of its own runs.
TEST_F(SequenceTest, RunningCountOfAnOwnerCountsOnlyItsOwnUnfinishedSequences)
{
    auto* other = &engine::GameObject::Create("Other").AddComponent<Host>();
    double shortDone = 0.0;
    double longDone = 0.0;
    double otherDone = 0.0;
    host->StartSequence(WaitThenMark(&shortDone, 1.0f, Clock::Scaled));
    host->StartSequence(WaitThenMark(&longDone, 2.0f, Clock::Scaled));
    other->StartSequence(WaitThenMark(&otherDone, 5.0f, Clock::Scaled));
    EXPECT_EQ(Engine().Sequences().RunningCount(*host), 2);
    StepSeconds(1.5);
    EXPECT_EQ(Engine().Sequences().RunningCount(*host), 1);
    StepSeconds(1.0);
    EXPECT_EQ(Engine().Sequences().RunningCount(*host), 0);
    EXPECT_EQ(Engine().Sequences().RunningCount(*other), 1);
}

TEST_F(SequenceTest, DeactivatingTheOwnersObjectStopsItsSequences)
{
    int guards = 0;
    bool ranOn = false;
    auto handle = host->StartSequence(GuardedWait(&guards, &ranOn));
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(guards, 1);
    host->GetGameObject().SetActive(true);
    StepSeconds(3.0);
    EXPECT_FALSE(ranOn);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithAWarning)
{
    host->GetGameObject().SetActive(false);
    auto handle = host->StartSequence(Child(journal));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "A sequence could not be started because the object \"Host\" is inactive"));
}

TEST_F(SequenceTest, StoppedByHandleItNeverResumes)
{
    int guards = 0;
    bool ranOn = false;
    auto handle = host->StartSequence(GuardedWait(&guards, &ranOn));
    EXPECT_NE(handle.WaitingFor().find("scaled clock"), std::string::npos);
    host->StopSequence(handle);
    EXPECT_EQ(guards, 1);
    StepSeconds(3.0);
    EXPECT_FALSE(ranOn);
}

engine::Sequence EndOfFrameMarker(std::vector<std::string>& journal)
{
    co_await engine::EndOfFrame();
    journal.push_back("end of frame " + std::to_string(engine::Time::FrameCount()));
    co_await engine::EndOfFrame();
    journal.push_back("end of frame " + std::to_string(engine::Time::FrameCount()));
}

TEST_F(SequenceTest, EndOfFrameResumesAfterRenderingOncePerFrame)
{
    Step();
    host->StartSequence(EndOfFrameMarker(journal));
    Step(2);
    EXPECT_THAT(journal, ElementsAre("end of frame 2", "end of frame 3"));
}

engine::Sequence UntilFlag(const bool& flag, std::vector<std::string>& journal)
{
    co_await engine::WaitUntil([&flag] { return flag; }, "the flag");
    journal.push_back("flag seen");
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrameAndGoesOnAtOnceWhenAlreadyTrue)
{
    bool flag = false;
    auto handle = host->StartSequence(UntilFlag(flag, journal));
    EXPECT_EQ(handle.WaitingFor(), "until the flag");
    Step(3);
    EXPECT_TRUE(journal.empty());
    flag = true;
    Step();
    EXPECT_THAT(journal, ElementsAre("flag seen"));

    host->StartSequence(UntilFlag(flag, journal));
    EXPECT_THAT(journal, ElementsAre("flag seen", "flag seen"));
}

// Counts constructions and destructions of all its copies: a copy destroyed twice shows.
struct Counted
{
    Counted(int* made, int* gone) : Made(made), Gone(gone) { ++*Made; }
    Counted(const Counted& other) : Made(other.Made), Gone(other.Gone) { ++*Made; }
    ~Counted() { ++*Gone; }
    int* Made;
    int* Gone;
};

engine::Sequence UntilOwnedFlag(const bool& flag, int* made, int* gone, std::vector<std::string>& journal)
{
    const Counted counted(made, gone);
    const std::string label(40, 'x'); // long enough to own heap memory, which ASan watches
    const auto condition = [counted, label, &flag] { return flag && label.size() == 40; };
    co_await engine::WaitUntil(condition, "the owned flag");
    journal.push_back("owned flag seen");
}

TEST_F(SequenceTest, AConditionThatOwnsItsCapturesHasEachCopyDestroyedOnce)
{
    for (const bool stopWhileWaiting : {true, false}) {
        SCOPED_TRACE(stopWhileWaiting ? "stopped while waiting" : "condition came true");
        journal.clear();
        int made = 0;
        int gone = 0;
        bool flag = false;
        auto handle = host->StartSequence(UntilOwnedFlag(flag, &made, &gone, journal));
        Step(2);
        EXPECT_EQ(handle.WaitingFor(), "until the owned flag");
        EXPECT_GT(made, gone) << "the waiting sequence keeps its condition";
        if (stopWhileWaiting) {
            handle.Stop();
        } else {
            flag = true;
            Step();
        }
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(gone, made);
        EXPECT_EQ(journal.size(), stopWhileWaiting ? 0u : 1u);
    }
}

template <class F>
concept Waitable = requires(F&& condition)
{
    engine::WaitUntil(std::forward<F>(condition));
};

TEST(WaitUntilTest, RefusesATemporaryConditionThatHasCapturesToDestroy)
{
    bool flag = false;
    const auto byReference = [&flag] { return flag; };
    const auto owning = [label = std::string("owned")] { return label.empty(); };
    static_assert(Waitable<decltype(byReference)>, "nothing to destroy: fine as a temporary");
    static_assert(Waitable<decltype(owning)&>, "a named condition is copied");
    static_assert(!Waitable<decltype(owning)>,
                  "an owning temporary inside co_await is miscompiled by GCC 12");
}

engine::Sequence GuardedChild(int* guards)
{
    Guard guard{guards};
    co_await engine::WaitSeconds(2.0f, Clock::Scaled);
}

engine::Sequence GuardedParent(int* guards, bool* ranOn)
{
    Guard guard{guards};
    co_await GuardedChild(guards);
    *ranOn = true;
}

TEST_F(SequenceTest, StoppingAParentWhileItsChildWaitsDestroysEachFrameOnce)
{
    int guards = 0;
    bool ranOn = false;
    auto handle = host->StartSequence(GuardedParent(&guards, &ranOn));
    Step();
    handle.Stop();
    EXPECT_EQ(guards, 2);
    StepSeconds(3.0);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(guards, 2);
}

engine::Sequence Throws()
{
    co_await engine::NextFrame();
    throw std::runtime_error("tile missing");
}

engine::Sequence CallsThrower(std::vector<std::string>& journal)
{
    co_await Throws();
    journal.push_back("never");
}

TEST_F(SequenceTest, AnErrorInANestedSequenceStopsTheWholeSequenceWithAnErrorLine)
{
    host->StartSequence(CallsThrower(journal));
    Step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                                "The sequence \"CallsThrower\" stopped with an error: tile missing"));
    EXPECT_EQ(Engine().Sequences().RunningCount(), 0);
}

struct Flagged : engine::Component
{
    bool Flag = false;
};

// The text argument checks that a sequence is named after its coroutine, never after an argument.
engine::Sequence UntilTileFlagged(engine::Ref<Flagged> tile, const char* label, int* guards,
                                  std::vector<std::string>& journal)
{
    Guard guard{guards};
    co_await engine::WaitUntil([&tile] { return tile->Flag; }, "the tile");
    journal.push_back(label);
}

engine::Sequence MarkNextFrame(std::vector<std::string>& journal)
{
    co_await engine::NextFrame();
    journal.push_back("other went on");
}

TEST_F(SequenceTest, AConditionReadingADestroyedObjectStopsOnlyItsSequenceWithAnErrorLine)
{
    auto& tile = engine::GameObject::Create("Tile").AddComponent<Flagged>();
    int guards = 0;
    auto waiting =
        host->StartSequence(UntilTileFlagged(engine::Ref<Flagged>(tile), "flagged", &guards, journal));
    engine::Destroy(tile.GetGameObject());
    Step();
    EXPECT_TRUE(waiting.IsRunning());
    // Started after the failing one, so it resumes later in the same stage.
    host->StartSequence(MarkNextFrame(journal));
    Step();

    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_THAT(journal, ElementsAre("other went on"));
    EXPECT_TRUE(Logs().Contains(
        engine::LogLevel::Error,
        "The sequence \"UntilTileFlagged\" stopped with an error: the referenced object has been destroyed"));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(guards, 1);
}

engine::Sequence MarkEachFrame(std::vector<std::string>& journal, std::string name)
{
    for (;;) {
        co_await engine::NextFrame();
        journal.push_back(name);
    }
}

// Stopping it starts another sequence from its destructor, so the list grows mid-walk.
struct StartsOnStop
{
    std::vector<std::string>* Journal;
    ~StartsOnStop() { engine::Engine::Current().Sequences().Start(MarkEachFrame(*Journal, "successor")); }
};

engine::Sequence StartsASuccessorWhenStopped(std::vector<std::string>& journal)
{
    StartsOnStop guard{&journal};
    co_await engine::WaitSeconds(10.0f, Clock::Scaled);
}

engine::Sequence StartsAndStops(std::vector<std::string>& journal, engine::SequenceHandle& victim)
{
    co_await engine::NextFrame();
    journal.push_back("first");
    victim.Stop();
    engine::Engine::Current().Sequences().Start(MarkEachFrame(journal, "newcomer"));
}

TEST_F(SequenceTest, ASequenceStartedOrStoppedDuringTheStageIsLeftForItsNextFrame)
{
    engine::SequenceHandle victim;
    Engine().Sequences().Start(StartsAndStops(journal, victim));
    victim = Engine().Sequences().Start(MarkEachFrame(journal, "victim"));
    Step();
    EXPECT_THAT(journal, ElementsAre("first")) << "the stopped one never resumed, the new one waits";
    Step();
    EXPECT_THAT(journal, ElementsAre("first", "newcomer"));
    EXPECT_EQ(Engine().Sequences().RunningCount(), 1);
}

TEST_F(SequenceTest, StoppingAnOwnersSequencesCopesWithSequencesStartedByTheirDestructors)
{
    for (int i = 0; i < 20; ++i) {
        host->StartSequence(StartsASuccessorWhenStopped(journal));
    }
    Engine().Sequences().StopAll(*host);
    EXPECT_EQ(Engine().Sequences().RunningCount(), 20) << "each stopped one left a successor";
    Step();
    EXPECT_EQ(journal.size(), 20u);
}

} // namespace
} // namespace test
