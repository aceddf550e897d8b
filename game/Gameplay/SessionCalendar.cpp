// The run's calendar: six times of day to a day, the threat interval of days, the battle-entry
// snapshot a retry goes back to, and the play-time text.

#include "game/Game/GameData.hpp"
#include "game/Gameplay/Session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Vesk::Gameplay {

void Session::ProgressGameTime()
{
    // The time wraps to Morning before the date advances, so listeners to OnWeekChange already see
    // the new day's morning. ProgressGameTimeAction follows last, after income and threat are
    // updated.
    if (CurrentGameTime == GameTime::LateNight) {
        CurrentGameTime = GameTime::Morning;
        ProgressGameDate();
    } else {
        // Relies on the times of day being numbered consecutively, with LateNight as the last.
        CurrentGameTime = static_cast<GameTime>(static_cast<int>(CurrentGameTime) + 1);
    }
    ProgressGameTimeAction.Raise();
}

void Session::ProgressGameDate()
{
    ++GameDateTime.Day;
    const int profitLevel = GetSinLevel(SinAbility::EternalProfit);
    if (profitLevel != 0) {
        Gold.SetValue(Gold.Value() + GetSinParam(SinAbility::EternalProfit, profitLevel));
    }
    const auto* data = Core::GameData::Instance();
    const int interval = data != nullptr ? data->NumberOfDayToIncreaseThreatLevel : 0;
    // With an interval of 7, days 7, 14 and 21 pass this check. Testing for zero first prevents a
    // division by zero, and a positive interval also proves that data is not null below.
    if (interval <= 0 || GameDateTime.Day % interval != 0) {
        return;
    }
    if (data->StoryMode) {
        ThreatLevel.SetValue(ThreatLevel.Value() + 1);
    }
    // Counted before the event, so listeners read the new week.
    ++_week;
    OnWeekChange.Raise();
}

void Session::ResetRunCalendarToStartDay()
{
    GameDateTime = Gameplay::GameDateTime{};
    CurrentGameTime = GameTime::Morning;
}

void Session::CaptureBattleEntryDateTimeSnapshot()
{
    HasBattleEntryDateTimeSnapshot = true;
    BattleEntryDay = GameDateTime.Day;
    BattleEntryMonth = GameDateTime.Month;
    BattleEntryYear = GameDateTime.Year;
    BattleEntryGameTime = CurrentGameTime;
}

void Session::RestoreBattleEntryDateTimeSnapshot()
{
    // Without a snapshot the calendar stays unchanged. The snapshot is kept after use, so the same
    // fight can be retried repeatedly.
    if (HasBattleEntryDateTimeSnapshot) {
        GameDateTime = {BattleEntryDay, BattleEntryMonth, BattleEntryYear};
        CurrentGameTime = BattleEntryGameTime;
    }
}

void Session::ClearBattleEntryDateTimeSnapshot()
{
    HasBattleEntryDateTimeSnapshot = false;
    BattleEntryDay = 0;
    BattleEntryMonth = 0;
    BattleEntryYear = 0;
    BattleEntryGameTime = GameTime::Morning;
}

std::string Session::FormatPlaytime() const
{
    // Negative play time counts as 0. For 3725 seconds this gives 1 hour and 2 minutes, "01:02",
    // with the leftover seconds dropped; hours do not wrap at 24, so 360000 seconds give "100:00".
    const double seconds = std::max(0.0, static_cast<double>(PlayTime.Value()));
    const auto hours = static_cast<long long>(std::floor(seconds / SECONDS_PER_HOUR));
    const auto minutes = static_cast<long long>(std::floor(std::fmod(seconds, SECONDS_PER_HOUR) / 60.0));
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02lld", hours, minutes);
    return text;
}

} // namespace Vesk::Gameplay
