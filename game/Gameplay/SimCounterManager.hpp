#pragma once

// One sin icon of a side's sin strip in battle: the sin's path icon, name and
// description keys, whether it is upgraded, and which counter marker it shows for
// the countable sins (kills, wrathful execution, war cries, grudge).

#include "engine/core/Component.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/SinEnums.hpp"

#include <string>

namespace Vesk::Gameplay {

class SimCounterManager : public engine::Component
{
public:
    static constexpr int NO_MARKER = -1;

    std::string ImagePath;
    std::string SinName;
    std::string SinPath;
    std::string SinDescription;
    bool IsUpgrade = false;
    bool UpgradedFrameShown = false;
    bool Shown = false;

    // Shows the counter marker of a countable sin from the side's marker list.
    void UpdateSin(UnitType faction, SinAbility sinAbi);
    // The marker index shown (0 KillingSpree, 1 WrathfulExecution, 2 ImperialShout, 3 GrudgeKeeper).
    int ShownMarker() const { return _shownMarker; }
    // The side whose marker list the shown marker comes from.
    UnitType MarkerSide() const { return _markerSide; }

private:
    int _shownMarker = NO_MARKER;
    UnitType _markerSide = UnitType::None;
};

} // namespace Vesk::Gameplay
