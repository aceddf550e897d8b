#pragma once

// Starts a story run on the world map from the command line until the title and
// character screens exist: a new run of one character, or the saved run.

namespace engine {
class Engine;
}

namespace Vesk {

class RunStart
{
public:
    // Character N's run as the character selection sets it up (its main unit's faction, its first
    // starter deck, the start resources, the calendar at its start), saved, then the first map.
    // False, with an error line, when the character table has no such character.
    static bool NewRun(engine::Engine& engine, int character);
    // The saved run, then its map; false, with an error line, when no run is saved.
    static bool Continue();
};

} // namespace Vesk
