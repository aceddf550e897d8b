#pragma once

// The units a squad window lists, by its type: a battle pile, or the run's deck with each
// unit's position in the deck, so that removal and blessing act on that position even when
// ids naming no unit sit before it.

#include "game/Game/UnitData.hpp"
#include "game/UI/Run/Squad/SquadPanelType.hpp"

#include <vector>

namespace Vesk::UI {

class SquadPanelPiles;

class SquadPanelList
{
public:
    struct Entry
    {
        Core::UnitData Unit;
        // The position in the run deck; the position in the pile for the pile types.
        int DeckIndex = 0;
    };

    static bool IsPile(SquadPanelType type);
    static bool IsDiscard(SquadPanelType type);
    // 1 for the opponent's piles, else 0.
    static int PlayerIndex(SquadPanelType type);

    // piles is null when no card manager holds piles; a pile type then lists nothing.
    static std::vector<Entry> UnitsToShow(SquadPanelType type, const std::vector<int>& deckUnits,
                                          const SquadPanelPiles* piles);
};

} // namespace Vesk::UI
