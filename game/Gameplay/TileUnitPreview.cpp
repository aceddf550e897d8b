#include "game/Gameplay/TileUnit.hpp"

namespace Vesk::Gameplay {

void TileUnit::UpdateIndicator()
{
    ClearBoolIndicator();
}

void TileUnit::UpdatePlayableVFX() {}

} // namespace Vesk::Gameplay
