#pragma once

// The run's calendar. Only the day advances; a run starts on day 0 of month 1, year 100.

#include <cstdint>

namespace Vesk::Gameplay {

struct GameDateTime
{
    static constexpr std::int32_t START_DAY = 0;
    static constexpr std::int32_t START_MONTH = 1;
    static constexpr std::int32_t START_YEAR = 100;

    std::int32_t Day = START_DAY;
    std::int32_t Month = START_MONTH;
    std::int32_t Year = START_YEAR;

    bool operator==(const GameDateTime&) const = default;
};

} // namespace Vesk::Gameplay
