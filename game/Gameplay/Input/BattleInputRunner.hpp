#pragma once

// Runs a frame's battle intents, in order, against the battle's operations. An
// intent whose unit or tile is gone by its turn (an earlier one destroyed it) is
// skipped.

#include "game/Gameplay/Input/BattleInputTarget.hpp"
#include "game/Gameplay/Input/BattleIntent.hpp"

#include <vector>

namespace Vesk::Gameplay {

class BattleInputRunner
{
public:
    static void Run(const std::vector<BattleIntent>& intents, BattleInputTarget& target);
    static void Run(const BattleIntent& intent, BattleInputTarget& target);
};

} // namespace Vesk::Gameplay
