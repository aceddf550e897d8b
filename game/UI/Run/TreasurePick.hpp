#pragma once

// The one pick of a treasure shelf: locked once an item is taken, and the node
// completed (played and saved) only once per presented shelf, however the pick ends.

#include <string_view>

namespace Vesk::Gameplay {
class Session;
}

namespace Vesk::UI {

class TreasurePick
{
public:
    // A new shelf is on screen: unlocked, its node not completed yet.
    void Present();
    // Unlocks without forgetting a completion (the panel was enabled or disabled).
    void Unlock() { _locked = false; }
    void Lock() { _locked = true; }
    bool IsLocked() const { return _locked; }
    // Marks the run's current node played and saves the run, the first time after Present; false later.
    bool Complete(Gameplay::Session& run, std::string_view saveTrigger);

private:
    bool _locked = false;
    bool _completionSaved = false;
};

} // namespace Vesk::UI
