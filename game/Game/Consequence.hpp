#pragma once

// What one event choice does: its gain, its loss or the battle it starts, the reward
// for winning that battle, the response text and the reward labels of its button.

#include "game/Game/EventEnums.hpp"
#include "game/Gameplay/DeckData.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Vesk::Core {

struct Consequence
{
    RewardType Gain = RewardType::None;
    int GainValue = 0;
    // The cost, or the battle the choice starts (Fight, Battle).
    RewardType Lost = RewardType::None;
    // Negative for amounts; the deck index for Fight and Battle, the unit id for Unit, the path for Sin.
    int LostValue = 0;
    std::string RespondText;
    std::vector<std::string> RewardText;
    // The enemy deck when Lost is Fight or Battle; null otherwise.
    std::shared_ptr<Gameplay::DeckData> ConsequenceBattleMob;
    RewardType RewardAfterBattle = RewardType::None;
    int GainValueRewardAfterBattle = 0;
};

} // namespace Vesk::Core
