#pragma once

namespace Vesk::UI {

// What a squad window lists: the run's squad (to look at, to bless, to sell or remove), or in
// battle a side's deck or discard pile. The pile types are 3 to 6; 5 and 6 are the opponent's.
enum class SquadPanelType
{
    Regular = 0,
    Blessing = 1,
    SaleOrRemove = 2,
    DeckPile = 3,
    DiscardPile = 4,
    OpponentDeckPile = 5,
    OpponentDiscardPile = 6
};

} // namespace Vesk::UI
