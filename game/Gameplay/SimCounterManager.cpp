/*
 * Chooses the counter marker of a sin icon; for a side other than Blue or Red, or a sin without a
 * counter, UpdateSin returns early and the previous marker and side stay.
 */
#include "game/Gameplay/SimCounterManager.hpp"

namespace Vesk::Gameplay {

void SimCounterManager::UpdateSin(UnitType faction, SinAbility sinAbi)
{
    if (faction != UnitType::Blue && faction != UnitType::Red) {
        return;
    }
    int marker = NO_MARKER;
    switch (sinAbi) {
    case SinAbility::KillingSpree:
        marker = 0;
        break;
    case SinAbility::WrathfulExecution:
        marker = 1;
        break;
    case SinAbility::ImperialShout:
        marker = 2;
        break;
    case SinAbility::GrudgeKeeper:
        marker = 3;
        break;
    default:
        return;
    }
    _shownMarker = marker;
    _markerSide = faction;
}

} // namespace Vesk::Gameplay
