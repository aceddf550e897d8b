#include "game/UI/Run/TreasurePick.hpp"

#include "game/Gameplay/Session.hpp"

namespace Vesk::UI {

void TreasurePick::Present()
{
    _locked = false;
    _completionSaved = false;
}

bool TreasurePick::Complete(Gameplay::Session& run, std::string_view saveTrigger)
{
    if (_completionSaved) {
        return false;
    }
    _completionSaved = true;
    run.SaveNodePlayed(saveTrigger);
    run.Save(saveTrigger);
    return true;
}

} // namespace Vesk::UI
