/*
 * Covers three small scene behaviours: leaving a cinematic by button or by timer, reading the
 * build version, and hiding an object after a set time. The cinematic tests put a recorder in
 * place of the scene loader, so a load request is only noted, together with the gameplay flag at
 * that moment. The build version is cached beyond a single engine, which is why its tests reset
 * it. Times are counted in steps, 60 to a second.
 */
#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Common/AutoDeactivation.hpp"
#include "game/Common/BuildVersion.hpp"
#include "game/Common/DelayToLoadScene.hpp"
#include "game/Common/SceneTransitionManager.hpp"
#include "game/Common/SkipCinemetic.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"

namespace test {
namespace {

using Vesk::Common::SkipCinemetic;

class CinematicExitTest : public GameFixture
{
protected:
    // May be called several times in one test: each call starts the engine and points the members
    // at new components. The two record lists are not cleared here, so a caller that starts again
    // clears them first.
    void StartCinematic(bool passedTutorial, bool withFade)
    {
        StartEngine(true);
        auto& save = Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        if (passedTutorial) {
            save.SetInt(SkipCinemetic::PASS_TUTOR_KEY, 1);
        }
        _input = &Add<Vesk::Common::VeskInputManager>("VeskInputManager");
        if (withFade) {
            _fade = &Add<Vesk::Common::SceneTransitionManager>("SceneTransitionManager");
        }
        _skip = &Add<SkipCinemetic>("SkipButton");
        _skip->SceneLoader = [this](const std::string& scene) {
            _loads.push_back(scene);
            // Read inside the loader, so the record shows whether the flag was already set when
            // the load was requested, not some time later.
            _gameplayAtLoad.push_back(_input->isGameplayScene);
        };
        Add<Vesk::Common::DelayToLoadScene>("Delay");
        Step();
    }

    Vesk::Common::VeskInputManager* _input = nullptr;
    Vesk::Common::SceneTransitionManager* _fade = nullptr;
    SkipCinemetic* _skip = nullptr;
    std::vector<std::string> _loads;
    std::vector<bool> _gameplayAtLoad;
};

TEST_F(CinematicExitTest, TheSkipFadesToTheTutorialUntilItWasPassedThenToTheWorldMap)
{
    for (const auto& [passed, scene] : {std::pair{false, "TutorialScene"}, std::pair{true, "WorldMap"}}) {
        SCOPED_TRACE(scene);
        _loads.clear();
        _gameplayAtLoad.clear();
        StartCinematic(passed, true);
        _skip->Skip();
        EXPECT_TRUE(_loads.empty()) << "the fade covers the screen first";
        Step();
        EXPECT_EQ(_loads, std::vector<std::string>{scene});
        EXPECT_EQ(_gameplayAtLoad, std::vector<bool>{true});
    }
}

TEST_F(CinematicExitTest, WhicheverOfTheSkipAndTheTimedAdvanceComesFirstLoadsTheOnlyScene)
{
    StartCinematic(false, true);
    _skip->Skip();
    // 18 s is 1080 steps, enough for the timed advance to come due. Neither it nor the second
    // Skip() may add a load to the first.
    Step(60 * 18);
    _skip->Skip();
    EXPECT_EQ(_loads, std::vector<std::string>{"TutorialScene"});

    _loads.clear();
    _gameplayAtLoad.clear();
    StartCinematic(false, true);
    Step(60 * 17);
    EXPECT_TRUE(_loads.empty()) << "17 s is too early";
    // The 1020 steps before gave no load and these 60 must give it, so the advance falls after 17
    // s and by 18 s.
    Step(60);
    ASSERT_EQ(_loads, std::vector<std::string>{"TutorialScene"}) << "the timed advance takes the skip's way";
    _skip->Skip();
    Step(5);
    EXPECT_EQ(_loads.size(), 1u);
    EXPECT_EQ(_gameplayAtLoad, std::vector<bool>{true});
}

class BuildVersionTest : public GameFixture
{
protected:
    void TearDown() override
    {
        // Dropped while the engine is still there, so that no later test is answered with the
        // version cached by this one.
        Vesk::Common::BuildVersion::Reset();
        GameFixture::TearDown();
    }
};

TEST_F(BuildVersionTest, TheResourceIsTrimmedAndABlankOneGivesTheApplicationsVersion)
{
    for (const auto& [text, expected] : {std::pair{"2.4.1\r\n", "2.4.1"}, std::pair{" \n", KALDRUN_VERSION}}) {
        SCOPED_TRACE(expected);
        WriteAsset("KaldrBuildVersion.txt", text);
        StartEngine();
        // The second round would otherwise get the "2.4.1" cached by the first and never look at
        // the blank text.
        Vesk::Common::BuildVersion::Reset();
        EXPECT_EQ(Vesk::Common::BuildVersion::Current(), expected);
    }
}

TEST_F(BuildVersionTest, TheShippedResourceIsTheProjectVersionAndIsReadOnce)
{
    StartEngine(true);
    Vesk::Common::BuildVersion::Reset();
    EXPECT_EQ(Vesk::Common::BuildVersion::Current(), KALDRUN_VERSION);
    // A new engine and a changed resource, this time without Reset(): the answer must still be the
    // cached one.
    StartEngine();
    WriteAsset("KaldrBuildVersion.txt", "9.9.9");
    EXPECT_EQ(Vesk::Common::BuildVersion::Current(), KALDRUN_VERSION) << "cached for the process";
}

class AutoDeactivationTest : public GameFixture
{};

TEST_F(AutoDeactivationTest, ThePopupHidesAfterItsLifeTimeAndEachEnableStartsAFullOne)
{
    StartEngine();
    engine::GameObject& popup = Engine().ActiveScene().CreateObject("Popup");
    // Inactive while the timer is attached, so LifeTime is set before the first enable starts the
    // count.
    popup.SetActive(false);
    engine::GameObject& timer = engine::GameObject::Create("Timer", &popup);
    timer.AddComponent<Vesk::Common::AutoDeactivation>().LifeTime = 1.0f;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        popup.SetActive(true);
        // A life time of 1 s is 60 steps: visible after 55, hidden after 65. If the second round
        // carried time over from the first, the popup would be gone before its 55 steps were up.
        Step(55);
        EXPECT_TRUE(popup.ActiveSelf());
        Step(10);
        EXPECT_FALSE(popup.ActiveSelf());
        EXPECT_TRUE(timer.ActiveSelf()) << "the parent goes, not the timer";
    }
}

TEST_F(AutoDeactivationTest, WithoutAParentTheObjectHidesItself)
{
    StartEngine();
    engine::GameObject& lone = Engine().ActiveScene().CreateObject("Lone");
    lone.SetActive(false);
    lone.AddComponent<Vesk::Common::AutoDeactivation>().LifeTime = 0.5f;
    lone.SetActive(true);
    // Half a second is 30 steps, so the object is still there after 25 and gone after 35.
    Step(25);
    EXPECT_TRUE(lone.ActiveSelf());
    Step(10);
    EXPECT_FALSE(lone.ActiveSelf());
}

} // namespace
} // namespace test
