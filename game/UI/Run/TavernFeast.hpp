#pragma once

// The tavern's feast without a window: one point of max LP for gold, at a price that
// rises with every feast of the run, plus what the run's gluttony sins and the main
// character's growth add to it.

namespace Vesk::Gameplay {
class Session;
}

namespace Vesk::UI {

class TavernFeast
{
public:
    // Pays and feasts, then saves the run; false, changing nothing, when the gold is short.
    static bool Buy(Gameplay::Session& run);
};

} // namespace Vesk::UI
