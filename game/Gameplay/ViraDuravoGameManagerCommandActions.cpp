#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void ViraDuravoGameManager::ReturnFromCommand(bool /*returnToHand*/) {}

void ViraDuravoGameManager::RequestReCommand(int /*tileId*/, int /*unitViewId*/) {}

bool ViraDuravoGameManager::CanLocalPlayerCommandUnit(const TileUnit& unit) const
{
    return Phase == Phase::Playing && !Combating && !IsSummonSequenceActive() &&
           static_cast<int>(unit.UnitFaction()) == m_currentPlayerTurnIndex + 1;
}

void ViraDuravoGameManager::ResetDraggingFlag()
{
    IsDraggingItem = false;
}

} // namespace Vesk::Gameplay
