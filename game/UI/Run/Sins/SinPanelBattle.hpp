#pragma once

// What a sin panel reads of the battle it is shown in; the battle manager answers it, and
// tests answer it with fixed sins.

#include "game/Gameplay/Sin.hpp"

#include <vector>

namespace Vesk::UI {

class SinPanelBattle
{
public:
    virtual ~SinPanelBattle() = default;
    // The level (1 or 2) at which the Red side holds the ability; 0 when it does not.
    virtual int RedSinLevel(Gameplay::SinAbility ability) const = 0;
    virtual const std::vector<Gameplay::Sin>& BlueSins() const = 0;
};

} // namespace Vesk::UI
