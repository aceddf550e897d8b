#pragma once

// The sins a sin panel lists, by its type, from the run's sins, the sin catalogue and, in a
// battle, the battle's sides. The catalogue is only read: the opponent's entries are copies.

#include "game/Gameplay/Sin.hpp"
#include "game/UI/Run/Sins/SinPanelType.hpp"

#include <vector>

namespace Vesk::UI {

class SinPanelBattle;

class SinPanelList
{
public:
    // battle is null outside a battle.
    static std::vector<Gameplay::Sin> SinsToDisplay(SinPanelType type,
                                                    const std::vector<Gameplay::Sin>& runSins,
                                                    const std::vector<Gameplay::Sin>& catalogue,
                                                    const SinPanelBattle* battle);

private:
    // Per ability of the catalogue, in order of first appearance, the highest-level entry at Red's level.
    static std::vector<Gameplay::Sin> OpponentSins(const std::vector<Gameplay::Sin>& catalogue,
                                                   const SinPanelBattle& battle);
};

} // namespace Vesk::UI
