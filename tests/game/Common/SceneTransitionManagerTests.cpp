/*
 * Drives the scene fade in an engine that is stepped frame by frame, with the animator switched by
 * hand between idle and covered. A fade request sets the animator's bool at once, but it finishes
 * only on a later step, when the manager finds the animator in the end state. The callbacks put
 * their names into one list, so a test sees which ones ran, in what order and how often. The last
 * test leaves the manager aside and times the shipped fade controller alone.
 */
#include "tests/game/support/GameFixture.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/Common/SceneFadeCurtain.hpp"
#include "game/Common/SceneTransitionManager.hpp"
#include "game/Common/VeskInputManager.hpp"

namespace test {
namespace {

using Vesk::Common::SceneTransitionManager;

// The animator stands still: a test moves it between the two end states itself.
std::shared_ptr<const engine::anim::AnimatorController> StillController()
{
    auto controller = std::make_shared<engine::anim::AnimatorController>();
    // No transitions are given, so a fade request can set this bool and the state still stays
    // where it is until a test calls Play().
    controller->Parameters = {{SceneTransitionManager::FADE_PARAMETER, engine::anim::ParameterType::Bool, 0.0f}};
    controller->States = {{SceneTransitionManager::IDLE_STATE, 1.0f, 1.0f},
                          {SceneTransitionManager::COVERED_STATE, 1.0f, 1.0f}};
    return controller;
}

class SceneTransitionManagerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        _input = &Add<Vesk::Common::VeskInputManager>("VeskInputManager");
        engine::GameObject& object = Engine().ActiveScene().CreateObject("Fade");
        _animator = &object.AddComponent<engine::anim::Animator>(StillController());
        _manager = &object.AddComponent<SceneTransitionManager>();
        _manager->_animator = *_animator;
        Step();
        // The first test compares the Info messages exactly, so whatever the start-up wrote has to
        // be gone before a test begins.
        Logs().Clear();
    }

    void Cover() { _animator->Play(SceneTransitionManager::COVERED_STATE); }
    void Uncover() { _animator->Play(SceneTransitionManager::IDLE_STATE); }
    // The callback keeps its own copy of the name but only a pointer to the fixture, so it must
    // not outlive the test.
    std::function<void()> Count(std::string name)
    {
        return [this, name] { _calls.push_back(name); };
    }

    Vesk::Common::VeskInputManager* _input = nullptr;
    engine::anim::Animator* _animator = nullptr;
    SceneTransitionManager* _manager = nullptr;
    std::vector<std::string> _calls;
};

TEST_F(SceneTransitionManagerTest, AFadeInCompletesOnceWhenTheAnimatorCoversTheScreen)
{
    _manager->FadeIn(Count("in"));
    EXPECT_TRUE(_animator->GetBool(SceneTransitionManager::FADE_PARAMETER));
    EXPECT_TRUE(_manager->IsTransitionActive());
    EXPECT_TRUE(_input->IsCursorUpdateSuppressed());
    Step(3);
    EXPECT_TRUE(_calls.empty()) << "still idle: the fade is pending";
    Cover();
    // Three frames rather than one: a callback that ran again on each covered frame would show up
    // as a second "in".
    Step(3);
    EXPECT_EQ(_calls, std::vector<std::string>{"in"});
    EXPECT_TRUE(_manager->IsTransitionActive()) << "covered, waiting for the fade-out";
    EXPECT_THAT(Messages(engine::LogLevel::Info), testing::ElementsAre("Fade In Start", "Fade In Finish"));
}

TEST_F(SceneTransitionManagerTest, AFadeInOnACoveredScreenAndAFadeOutOnAnIdleOneFinishNextFrame)
{
    // Covered before the request, so the fade-in has nothing to wait for; it still reports on the
    // next step and not inside FadeIn().
    Cover();
    _manager->FadeIn(Count("in"));
    Step();
    EXPECT_EQ(_calls, std::vector<std::string>{"in"});
    Uncover();
    _manager->FadeOut(Count("out"));
    EXPECT_FALSE(_animator->GetBool(SceneTransitionManager::FADE_PARAMETER));
    Step();
    EXPECT_EQ(_calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(_manager->IsTransitionActive());
    EXPECT_FALSE(_input->IsCursorUpdateSuppressed());
}

TEST_F(SceneTransitionManagerTest, OnlyTheLastFadeInsCallbackRunsAndTheCursorIsHeldOnce)
{
    // The animator is idle, so this request is still pending when the second one comes. The second
    // callback takes its place and "first" is dropped without a call.
    _manager->FadeIn(Count("first"));
    _manager->FadeIn(Count("second"));
    Cover();
    Step();
    Uncover();
    _manager->FadeOut(nullptr);
    Step();
    EXPECT_EQ(_calls, std::vector<std::string>{"second"});
    // Two fades took one suppression, and the fade-out gave it back.
    EXPECT_FALSE(_input->IsCursorUpdateSuppressed());
}

TEST_F(SceneTransitionManagerTest, AFadeInDuringAFadeOutLeavesTheFadeOutPending)
{
    Cover();
    _manager->FadeIn(nullptr);
    Step();
    _manager->FadeOut(Count("out"));
    _manager->FadeIn(nullptr);
    // The screen stays covered, so the fade-out cannot finish in these frames, and the new fade-in
    // has not cancelled it either: the transition is still active.
    Step(3);
    EXPECT_TRUE(_calls.empty());
    EXPECT_TRUE(_manager->IsTransitionActive());
    Uncover();
    // Takes the place of the pending "out" callback, so the idle screen completes one fade-out and
    // the list holds "later out" alone.
    _manager->FadeOut(Count("later out"));
    Step();
    EXPECT_EQ(_calls, std::vector<std::string>{"later out"});
}

TEST_F(SceneTransitionManagerTest, AManagerWithoutAnAnimatorCompletesAtTheNextPoll)
{
    // Without an animator there is no state to wait for, so each request needs just one step.
    _manager->_animator = nullptr;
    _manager->FadeIn(Count("in"));
    Step();
    _manager->FadeOut(Count("out"));
    Step();
    EXPECT_EQ(_calls, (std::vector<std::string>{"in", "out"}));
}

TEST_F(SceneTransitionManagerTest, ALaterManagerRemovesOnlyItselfAndLeavesTheFadeAlone)
{
    _manager->FadeIn(Count("in"));
    engine::GameObject& later = Engine().ActiveScene().CreateObject("LaterFade");
    later.AddComponent<SceneTransitionManager>();
    // The later manager has removed its component by the end of this step, while its object stays
    // and remains active.
    Step();
    EXPECT_EQ(SceneTransitionManager::Instance(), _manager);
    EXPECT_EQ(later.GetComponent<SceneTransitionManager>(), nullptr);
    EXPECT_TRUE(later.ActiveSelf());
    EXPECT_TRUE(_manager->isFadingIn);
}

TEST_F(SceneTransitionManagerTest, TheShippedFadeTakesFourTenthsOfASecondEachWayOnTheUnscaledClock)
{
    engine::GameObject& object = Engine().ActiveScene().CreateObject("Shipped");
    auto& animator = object.AddComponent<engine::anim::Animator>(Vesk::Common::SceneFadeCurtain::CreateController());
    animator.UseUnscaledTime = true;
    // With the scale at zero, only an animator on unscaled time can advance, so the steps below
    // prove which clock is used.
    engine::Time::SetTimeScale(0.0f);
    animator.SetBool(SceneTransitionManager::FADE_PARAMETER, true);
    // At 60 steps a second this is 0.3 s, short of the 0.4 s fade. The 12 steps that follow make
    // it 0.5 s, past the end.
    Step(18);
    EXPECT_FALSE(animator.IsInState(SceneTransitionManager::COVERED_STATE));
    EXPECT_GT(Vesk::Common::SceneFadeCurtain::OpacityOf(animator), 0.5f);
    Step(12);
    EXPECT_TRUE(animator.IsInState(SceneTransitionManager::COVERED_STATE));
    EXPECT_EQ(Vesk::Common::SceneFadeCurtain::OpacityOf(animator), 1.0f);
    animator.SetBool(SceneTransitionManager::FADE_PARAMETER, false);
    Step(30);
    EXPECT_TRUE(animator.IsInState(SceneTransitionManager::IDLE_STATE));
    EXPECT_EQ(Vesk::Common::SceneFadeCurtain::OpacityOf(animator), 0.0f);
    // The scale is set through a static call, so it is put back here. The EXPECT checks above let
    // a failing test get this far; an ASSERT would return before it.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace test
