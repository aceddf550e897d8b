#pragma once

#include <cstdint>

namespace Vesk::Gameplay {

// How much of its scoring the bot uses.
enum class BotDifficultyTier : std::int32_t
{
    Easy = 0,
    Medium = 1,
    Hard = 2,
};

} // namespace Vesk::Gameplay
