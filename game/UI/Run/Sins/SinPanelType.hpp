#pragma once

namespace Vesk::UI {

// What a sin panel lists: the run's sins, the run's sins to confess, or the opponent's in battle.
enum class SinPanelType
{
    Regular = 0,
    Confession = 1,
    OpponentRegular = 2
};

} // namespace Vesk::UI
