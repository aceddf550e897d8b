/*
 * Checks the dial that shows the time of day, first its static arithmetic and then a live dial on
 * the world map and in a battle. A day has six steps, 60 degrees apart, and the dial turns
 * clockwise towards more negative angles. Progressing the run's time starts a turn that lasts
 * several frames, while setting the time directly places the dial at once and stops a running
 * turn. The run's state has to be set before the dial is built, because the dial reads it when it
 * starts.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/SessionFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneDial.hpp"
#include "game/UI/Map/WorldMapTimeManager.hpp"

#include <algorithm>

namespace test {
namespace {

using Vesk::Gameplay::GameDateTime;
using Vesk::Gameplay::GameTime;
using Vesk::Gameplay::WorldMapTimeManager;

TEST(WorldMapTimeManagerMathTest, StepsWrapAndEachStepHasItsOwnAngle)
{
    // Negative steps wrap upwards: -7 + 12 gives 5, where the plain C++ remainder would give -1.
    const std::vector<std::pair<int, int>> steps = {{0, 0}, {5, 5}, {6, 0}, {13, 1}, {-1, 5}, {-7, 5}};
    for (const auto& [raw, step] : steps) {
        EXPECT_EQ(WorldMapTimeManager::NormalizeTimeStep(raw), step) << raw;
    }
    // The angle is -30 - 60 * step after wrapping, so step 3 gives -210, and -1 becomes step 5 and
    // gives -330.
    const std::vector<std::pair<int, float>> angles = {{0, -30.0f},  {1, -90.0f},  {2, -150.0f},
                                                       {3, -210.0f}, {4, -270.0f}, {5, -330.0f},
                                                       {6, -30.0f},  {-1, -330.0f}};
    for (const auto& [step, angle] : angles) {
        EXPECT_FLOAT_EQ(WorldMapTimeManager::GetRotationAngle(step), angle) << step;
    }
    EXPECT_TRUE(WorldMapTimeManager::IsDaytime(GameTime::Noon));
    EXPECT_FALSE(WorldMapTimeManager::IsDaytime(GameTime::Night));
}

TEST(WorldMapTimeManagerMathTest, TheCalendarDateNamesMonthsOneToTwelveOnly)
{
    // A month outside 1 to 12 leaves its name empty but keeps the spaces on both sides, hence the
    // double space. Day 0 is printed as it is.
    const std::vector<std::pair<GameDateTime, const char*>> dates = {{{0, 1, 100}, "0 JAN 100 AF"},
                                                                     {{31, 12, 101}, "31 DEC 101 AF"},
                                                                     {{9, 13, 100}, "9  100 AF"},
                                                                     {{9, 0, 100}, "9  100 AF"}};
    for (const auto& [date, text] : dates) {
        EXPECT_EQ(WorldMapTimeManager::ShowCalendarDate(date), text);
    }
}

class WorldMapDialTest : public SessionFixture
{
protected:
    // Needs Boot first. The step lets the dial start and take over the run's time before a test
    // reads it.
    WorldMapTimeManager& BuildDial()
    {
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        WorldMapTimeManager& dial = Vesk::BuildWorldMapDial(canvas);
        Step();
        return dial;
    }

    static float Angle(WorldMapTimeManager& dial) { return dial._rectTransform->LocalRotation(); }
};

TEST_F(WorldMapDialTest, StartShowsTheRunsDayTimeAndDifficulty)
{
    Boot();
    data->CurrentDifficulty = 2;
    Run().GameDateTime.Day = 9;
    Run().CurrentGameTime = GameTime::Night;
    WorldMapTimeManager& dial = BuildDial();
    EXPECT_FLOAT_EQ(Angle(dial), -210.0f);
    EXPECT_EQ(dial.DisplayedTimeStep(), 3);
    EXPECT_EQ(dial._dateTimeText->GetText(), "9");
    EXPECT_TRUE(dial._difficultyIcon->GetGameObject().ActiveSelf());
    EXPECT_EQ(dial._difficultyIcon->Sprite, dial._difficultySprites[2]);
    const std::string difficulty = dial._difficultyText->GetText();
    // Only the number at the end is compared, so the wording before it is free. The text must have
    // at least two characters, or substr throws.
    EXPECT_EQ(difficulty.substr(difficulty.size() - 2), " 2");
}

TEST_F(WorldMapDialTest, ADifficultyWithoutASpriteShowsNoIcon)
{
    Boot();
    data->CurrentDifficulty = 9;
    EXPECT_FALSE(BuildDial()._difficultyIcon->GetGameObject().ActiveSelf());
}

TEST_F(WorldMapDialTest, ATurnCutShortByTheNextAdvanceEndsOnTheNewestStepWithoutOvershooting)
{
    Boot();
    WorldMapTimeManager& dial = BuildDial();
    ASSERT_FLOAT_EQ(Angle(dial), -30.0f);
    Run().ProgressGameTime();
    // Ten frames stop the first turn partway, which the two asserts confirm. Without that, the
    // second advance would not interrupt anything.
    Step(10);
    const float cut = Angle(dial);
    ASSERT_LT(cut, -30.0f);
    ASSERT_GT(cut, -90.0f);
    EXPECT_EQ(dial.DisplayedTimeStep(), 0) << "the first turn has not finished";
    Run().ProgressGameTime();
    EXPECT_EQ(dial._dateTimeText->GetText(), "0");
    float lowest = cut;
    float previous = cut;
    // The second turn has to run from the cut angle to -150. Adding a full 120 degrees to the cut
    // angle would go past it, and jumping to -90 first could turn the dial back.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        lowest = std::min(lowest, Angle(dial));
        EXPECT_LE(Angle(dial), previous + 0.001f) << "the dial only turns clockwise";
        previous = Angle(dial);
    }
    EXPECT_GE(lowest, -150.001f) << "the dial never passes Noon";
    EXPECT_FLOAT_EQ(Angle(dial), -150.0f);
    EXPECT_EQ(dial.DisplayedTimeStep(), 2);
}

TEST_F(WorldMapDialTest, AnUnchangedTimeTurnsAFullCircleAndASetTimeStopsTheTurn)
{
    Boot();
    WorldMapTimeManager& dial = BuildDial();
    // Raises the event without changing the time, so the start and the target are the same step.
    // The dial then goes from -30 towards -390 and settles back on -30; the bound of -380 proves
    // the circle without needing a frame exactly at its end.
    Run().ProgressGameTimeAction.Raise();
    float lowest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        lowest = std::min(lowest, Angle(dial));
    }
    EXPECT_LT(lowest, -380.0f) << "a whole turn";
    EXPECT_FLOAT_EQ(Angle(dial), -30.0f);

    Run().ProgressGameTime();
    Step(5);
    dial.ForceSetTimeOfDay(GameTime::Midnight);
    // Waits long enough for the interrupted turn to have finished, had it still been running.
    Step(40);
    EXPECT_FLOAT_EQ(Angle(dial), -270.0f) << "the stopped turn never completes";
    EXPECT_EQ(dial.DisplayedTimeStep(), 4);

    dial.GetGameObject().SetActive(false);
    Run().ProgressGameTime();
    Step(40);
    EXPECT_FLOAT_EQ(Angle(dial), -270.0f) << "a disabled dial does not follow";
}

class BattleDialTest : public BattleFixture
{};

TEST_F(BattleDialTest, TheBattleSetsItsDialAtOnceWhenItChangesTheTimeDirectly)
{
    BuildIdleBattle();
    ASSERT_TRUE(Manager->TimeOfDayDial);
    WorldMapTimeManager& dial = *Manager->TimeOfDayDial;
    // No frame is stepped after this call, so the dial must already stand at its new angle when
    // the call returns.
    Manager->InstantChangeTime(GameTime::Midnight);
    EXPECT_FLOAT_EQ(dial._rectTransform->LocalRotation(), -270.0f);
    EXPECT_EQ(dial.DisplayedTimeStep(), 4);
}

} // namespace
} // namespace test
