/*
 * Drives a run's clock step by step and checks what follows from it: the date, the week count, the
 * threat level, the gold a held sin pays at day changes, and the snapshot that takes a retried
 * battle back to its time of entry. The tests that need game data boot the fixture first and work
 * on its current session, while the play-time and snapshot tests use a bare Session. The step
 * counts rest on six steps to a day and seven days to a week.
 */
#include "tests/game/Gameplay/SessionFixture.hpp"

namespace test {
namespace {

using Vesk::Gameplay::GameDateTime;
using Vesk::Gameplay::GameTime;
using Vesk::Gameplay::Session;
using Vesk::Gameplay::Sin;
using Vesk::Gameplay::SinAbility;

struct AdvanceCase
{
    const char* Name;
    int Advances;
    bool Story;
    int Day;
    GameTime Time;
    int ThreatRise;
    int Weeks;
};

class CalendarAdvanceTest : public SessionFixture, public ::testing::WithParamInterface<AdvanceCase>
{};

TEST_P(CalendarAdvanceTest, SixStepsMakeADayAndEveryIntervalOfDaysTurnsTheWeek)
{
    const AdvanceCase& c = GetParam();
    Boot();
    data->StoryMode = c.Story;
    Session& run = Run();
    run.ThreatLevel.SetValue(2);
    int advances = 0;
    int weeks = 0;
    const auto onAdvance = run.ProgressGameTimeAction.Subscribe([&advances] { ++advances; });
    const auto onWeek = run.OnWeekChange.Subscribe([&weeks] { ++weeks; });
    for (int i = 0; i < c.Advances; ++i) {
        run.ProgressGameTime();
    }
    EXPECT_EQ(run.GameDateTime, (GameDateTime{c.Day, 1, 100}));
    EXPECT_EQ(run.CurrentGameTime, c.Time);
    EXPECT_EQ(run.ThreatLevel.Value(), 2 + c.ThreatRise);
    EXPECT_EQ(run.Week(), c.Weeks);
    EXPECT_EQ(weeks, c.Weeks);
    EXPECT_EQ(advances, c.Advances);
}

// 87 steps are 14 days of six and three steps more, from Morning to Night, so two weeks have
// turned; 41 stops one step short of the first week. Outside story mode the week still turns but
// the threat level stays.
INSTANTIATE_TEST_SUITE_P(Calendar, CalendarAdvanceTest,
                         ::testing::Values(AdvanceCase{"FiveSteps", 5, true, 0, GameTime::LateNight, 0, 0},
                                           AdvanceCase{"OneDay", 6, true, 1, GameTime::Morning, 0, 0},
                                           AdvanceCase{"JustBeforeTheWeek", 41, true, 6, GameTime::LateNight,
                                                       0, 0},
                                           AdvanceCase{"StoryWeek", 42, true, 7, GameTime::Morning, 1, 1},
                                           AdvanceCase{"VersusWeek", 42, false, 7, GameTime::Morning, 0, 1},
                                           AdvanceCase{"TwoStoryWeeks", 87, true, 14, GameTime::Night, 2, 2}),
                         [](const ::testing::TestParamInfo<AdvanceCase>& param) { return param.param.Name; });

TEST_F(SessionFixture, EternalProfitPaysItsLevelsParameterAtEachDayChange)
{
    Boot();
    Sin profit;
    profit.SinName = "Sin_Name_EternalProfit";
    profit.Ability = SinAbility::EternalProfit;
    profit.Param = 30;
    profit.UpgradedParam = 80;
    data->AvailableSin = {profit};
    Session& run = Run();
    struct Case
    {
        int Level;
        int PerDay;
    };
    // Level 0 stands for a run without the sin; level 1 pays Param and level 2 pays UpgradedParam.
    for (const Case& c : {Case{0, 0}, Case{1, 30}, Case{2, 80}}) {
        run.CurrentSins.clear();
        if (c.Level > 0) {
            Sin held = profit;
            held.Level = c.Level;
            run.CurrentSins = {held};
        }
        run.ResetRunCalendarToStartDay();
        run.Gold.SetValue(100);
        // Eleven steps from the start of a day cross one day change and the twelfth brings the
        // second, so level 2 takes the gold from 100 to 180 and then to 260.
        for (int step = 0; step < 11; ++step) {
            run.ProgressGameTime();
        }
        EXPECT_EQ(run.Gold.Value(), 100 + c.PerDay) << "one day change, level " << c.Level;
        run.ProgressGameTime();
        EXPECT_EQ(run.Gold.Value(), 100 + 2 * c.PerDay) << "two day changes, level " << c.Level;
    }
}

TEST(SessionPlayTimeTest, PlayTimeShowsWholeHoursAndMinutes)
{
    // Seconds are cut off, not rounded: 3599.5 still shows 59 minutes, and 3725 is one hour, two
    // minutes and five seconds. Hours do not wrap at a day and may take three digits.
    const std::vector<std::pair<float, const char*>> cases = {{0.0f, "00:00"},    {59.0f, "00:00"},
                                                              {60.0f, "00:01"},   {3599.5f, "00:59"},
                                                              {3725.0f, "01:02"}, {360000.0f, "100:00"}};
    Session run;
    for (const auto& [seconds, text] : cases) {
        run.PlayTime.SetValue(seconds);
        EXPECT_EQ(run.FormatPlaytime(), text) << seconds;
    }
}

TEST(SessionSnapshotTest, ARetryGoesBackToTheDayMonthYearAndTimeOfEntry)
{
    Session run;
    run.GameDateTime = {3, 5, 101};
    run.CurrentGameTime = GameTime::Noon;
    run.CaptureBattleEntryDateTimeSnapshot();
    // Eight steps from Noon cross a day change and end at Midnight, so both the day and the time
    // differ from the snapshot. The month is then changed by hand, as so few steps would not move
    // it.
    for (int turn = 0; turn < 8; ++turn) {
        run.ProgressGameTime();
    }
    ASSERT_EQ(run.CurrentGameTime, GameTime::Midnight);
    run.GameDateTime.Month = 9;
    run.RestoreBattleEntryDateTimeSnapshot();
    EXPECT_EQ(run.GameDateTime, (GameDateTime{3, 5, 101}));
    EXPECT_EQ(run.CurrentGameTime, GameTime::Noon);

    run.ClearBattleEntryDateTimeSnapshot();
    EXPECT_EQ(run.BattleEntryDay + run.BattleEntryMonth + run.BattleEntryYear, 0);
    run.ResetRunCalendarToStartDay();
    run.ProgressGameTime();
    // The cleared fields hold zeros, so a restore that ignored the missing snapshot would
    // overwrite the date and the Midday reached by the step above.
    run.RestoreBattleEntryDateTimeSnapshot();
    EXPECT_EQ(run.CurrentGameTime, GameTime::Midday) << "without a snapshot the calendar stays";
    EXPECT_EQ(run.GameDateTime, GameDateTime{});
}

} // namespace
} // namespace test
