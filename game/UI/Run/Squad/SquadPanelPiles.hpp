#pragma once

// What a pile window reads of the battle's card piles; the battle's card managers answer it,
// and tests answer it with fixed piles.

#include "game/Game/UnitData.hpp"

#include <optional>
#include <vector>

namespace Vesk::UI {

class SquadPanelPiles
{
public:
    virtual ~SquadPanelPiles() = default;
    // The units of a player's deck or discard pile in pile order; nothing when the player has
    // no card manager.
    virtual std::optional<std::vector<Core::UnitData>> Pile(int playerIndex, bool discard) const = 0;
};

} // namespace Vesk::UI
