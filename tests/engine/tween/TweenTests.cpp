/*
 * Drives the tween manager through simulated time and checks what it leaves in objects, variables
 * and callbacks. Each test starts tweens or delayed calls, advances the engine with Step or
 * StepSeconds, then looks at the outcome. Steps usually run somewhat past the moment under test,
 * so the checks do not hang on the exact frame in which it falls. Callbacks write to locals by
 * reference, so those locals have to outlive the steps.
 */
#include "tests/support/EngineFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/TweenManager.hpp"

namespace test {
namespace {

using engine::Clock;
using ::testing::ElementsAre;

class TweenTest : public EngineFixture
{
protected:
    engine::TweenManager& Tweens() { return Engine().Tweens(); }
};

TEST_F(TweenTest, MoveReachesItsEndExactlyAndCompletesOnce)
{
    auto& card = engine::GameObject::Create("Card");
    card.SetPosition({1, 1});
    int completions = 0;
    // OutBack overshoots its target on the way, so the exact comparison after 0.75 seconds shows
    // that the tween finishes on the end value itself and not on its last interpolated one.
    Tweens().Move(card, {5, -3}, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([&] { ++completions; });

    StepSeconds(0.25);
    EXPECT_NE(card.Position(), (engine::Vector2{5, -3}));
    StepSeconds(0.5);
    EXPECT_EQ(card.Position(), (engine::Vector2{5, -3}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenBeginsAfterItsDelay)
{
    float value = 0.0f;
    Tweens()
        .To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetDelay(0.5f)
        .SetEase(engine::Ease::Linear);
    // Set after the tween is created but before its delay ends. Of the one second stepped, 0.5 is
    // delay and 0.5 is half the tween: 4 + 6 * 0.5 = 7. A start value read at creation would give
    // 5.
    value = 4.0f;
    StepSeconds(1.0);
    EXPECT_NEAR(value, 7.0f, 0.2f) << "half-way from 4 (the value when it began) to 10";
}

TEST_F(TweenTest, KillByTargetStopsItsTweensAndCompleteJumpsToTheEnd)
{
    auto& a = engine::GameObject::Create("A");
    auto& b = engine::GameObject::Create("B");
    bool aCompleted = false;
    bool bCompleted = false;
    Tweens().LocalMove(a, {10, 0}, 1.0f).OnComplete([&] { aCompleted = true; });
    Tweens().Scale(b, 3.0f, 1.0f).OnComplete([&] { bCompleted = true; });
    Step();

    // Kill returns how many tweens it stopped. Without the flag the object stays where it is and
    // OnComplete is not called; with true the end value is applied and OnComplete runs before Kill
    // returns.
    EXPECT_EQ(Tweens().Kill(a), 1);
    EXPECT_EQ(Tweens().Kill(b, true), 1);
    EXPECT_EQ(b.LocalScale(), (engine::Vector2{3, 3}));
    EXPECT_TRUE(bCompleted);
    const engine::Vector2 stoppedAt = a.LocalPosition();
    StepSeconds(1.5);
    EXPECT_EQ(a.LocalPosition(), stoppedAt);
    EXPECT_FALSE(aCompleted);
}

TEST_F(TweenTest, DelayedCallForADeadTargetIsSkipped)
{
    auto& panel = engine::GameObject::Create("Panel");
    int calls = 0;
    Tweens().DelayedCall(
        panel, 0.75f, [&] { ++calls; }, Clock::Unscaled);
    Tweens().DelayedCall(
        0.75f, [&] { ++calls; }, Clock::Unscaled);
    // Only the first call is tied to the panel. The second has no target and still fires, so a
    // count of one means that just the tied call was dropped.
    engine::Destroy(panel);
    StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayedCallsFollowTheirClock)
{
    engine::Time::SetTimeScale(0.0f);
    bool scaled = false;
    bool unscaled = false;
    Tweens().DelayedCall(
        0.1f, [&] { scaled = true; }, Clock::Scaled);
    Tweens().DelayedCall(
        0.1f, [&] { unscaled = true; }, Clock::Unscaled);
    StepSeconds(0.5);
    EXPECT_FALSE(scaled) << "scaled time stands still at time scale 0";
    EXPECT_TRUE(unscaled);
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacksOnOneTimeline)
{
    auto& object = engine::GameObject::Create("Popup");
    std::vector<std::string> journal;
    // The move and the scale share 0 to 0.2, the interval lasts until 0.5, the callback falls
    // there, and the second move ends at 0.7. The steps below stop at 0.25, 0.55 and 0.85, one
    // after each of these stages.
    Tweens()
        .CreateSequence()
        .Append(Tweens().LocalMove(object, {1, 0}, 0.2f))
        .Join(Tweens().Scale(object, 2.0f, 0.2f))
        .AppendInterval(0.3f)
        .AppendCallback([&] { journal.push_back("shown"); })
        .Append(Tweens().LocalMove(object, {1, 5}, 0.2f))
        .OnComplete([&] { journal.push_back("done"); });

    StepSeconds(0.25);
    EXPECT_EQ(object.LocalPosition(), (engine::Vector2{1, 0}));
    EXPECT_EQ(object.LocalScale(), (engine::Vector2{2, 2}));
    EXPECT_TRUE(journal.empty());
    StepSeconds(0.3);
    EXPECT_THAT(journal, ElementsAre("shown"));
    StepSeconds(0.3);
    EXPECT_EQ(object.LocalPosition(), (engine::Vector2{1, 5}));
    EXPECT_THAT(journal, ElementsAre("shown", "done"));
}

TEST_F(TweenTest, YoyoLoopsComeBackToTheStart)
{
    float value = 0.0f;
    Tweens()
        .To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .SetLoops(2, engine::LoopType::Yoyo);
    StepSeconds(0.5);
    EXPECT_NEAR(value, 1.0f, 0.05f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, ColourTweenInterpolatesEveryChannel)
{
    engine::Color tint = engine::Color::White();
    Tweens().To<engine::Color>([&] { return tint; }, [&](engine::Color c) { tint = c; },
                               engine::Color::Clear(), 0.3f);
    StepSeconds(0.4);
    // The tween is over after 0.3 seconds, so the whole colour must equal the target, alpha
    // included.
    EXPECT_EQ(tint, engine::Color::Clear());
}

} // namespace
} // namespace test
