#pragma once

// The line a scripted run's "state" lines write: whose turn it is, that side's spendable
// points and the card last commanded with its state, tile and facing. Read from the
// battle in the active scene; outside a battle it says so.

#include "engine/core/Ref.hpp"

#include <string>

namespace Vesk {

namespace Gameplay {
class TileUnit;
}

class BattleStateLine
{
public:
    // "State NAME: turn Blue, points 3, card 2 Commanding on tile 12 facing 1", then
    // ", result victory "HEADER"" once a result panel shows.
    std::string Describe(const std::string& name);

private:
    // The card stays named after its command ends, so its deploy and the next turn show it.
    engine::Ref<Gameplay::TileUnit> _card;
};

} // namespace Vesk
