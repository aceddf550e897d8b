#pragma once

// The rules of an event's choices, apart from its screen: which choices a run is offered,
// which it can take, and what a re-roll of them costs.

#include "game/Game/Consequence.hpp"
#include "game/Game/GameEventDataConfig.hpp"

#include <vector>

namespace Vesk::Core {
class GameData;
}

namespace Vesk::Gameplay {
class Session;
}

namespace Vesk::UI {

class EventChoiceOffer
{
public:
    static constexpr int MAX_OFFERED = 3;

    // The gain or the reward after battle is a marriage.
    static bool IsMarriageChoice(const Core::Consequence& consequence);
    // A choice that gains, loses and wins nothing is never offered.
    static bool HasEffect(const Core::Consequence& consequence);
    // The indices into the event's choices to show, in button order: a sin boss event offers
    // its first choice only; any other at most three of the choices the run may see, in
    // random order (drawn from the gameplay stream).
    static std::vector<int> PickChoices(const Core::GameEventDataConfig& event, const Gameplay::Session& run,
                                        bool sinBossEvent);
    // The run can pay the choice's loss and receive its marriage.
    static bool CanTake(const Core::Consequence& consequence, const Gameplay::Session& run);
    // The crowns the next re-roll costs; the first of a run is free.
    static int ReRollPrice(const Core::GameData& data);
    // Pays the next re-roll and counts it, saving the crowns; false and nothing paid when
    // the crowns fall short.
    static bool PayReRoll(Core::GameData& data);
};

} // namespace Vesk::UI
