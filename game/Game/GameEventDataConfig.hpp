#pragma once

// One random event of the world map, as a row of "EventData" describes it: when it may
// be drawn, its texts (localisation keys), its pictures and its seven choices.

#include "game/Game/EventChoice.hpp"
#include "game/Game/EventEnums.hpp"

#include <array>
#include <string>

namespace Vesk::Core {

class GameEventDataConfig
{
public:
    static constexpr int CHOICE_COUNT = 7;

    std::string eventID;
    ConditionType Condition = ConditionType::None;
    std::string Name;
    // Sprite paths of the character and the background.
    std::string NPCImage;
    std::string BGImage;
    std::string Context;
    // Choice numbers 1 to 7 in order.
    std::array<EventChoice, CHOICE_COUNT> Choices;
};

} // namespace Vesk::Core
