// The battle manager's calls into the unit info panel, for units, tiles and the input dispatch.

#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include "game/UI/Battle/HoverUnitInfo.hpp"

namespace Vesk::Gameplay {

void ViraDuravoGameManager::ShowUnitInfo(TileUnit* unit)
{
    if (Gameplay::HoverUnitInfo* info = HoverUnitInfo.Get(); info != nullptr && !IsTutorialScene) {
        info->SetupText(unit);
    }
}

void ViraDuravoGameManager::ShowLocationInfo(const TerrainData* location)
{
    if (Gameplay::HoverUnitInfo* info = HoverUnitInfo.Get(); info != nullptr && !IsTutorialScene) {
        info->SetupTerrainText(location);
    }
}

void ViraDuravoGameManager::CloseUnitInfo()
{
    if (Gameplay::HoverUnitInfo* info = HoverUnitInfo.Get()) {
        info->Close();
    }
}

} // namespace Vesk::Gameplay
