#pragma once

// The squad counter: the run deck's units that name a unit definition over the squad size,
// on the text of its own object.

#include "game/UI/Battle/HudNumberLabel.hpp"

namespace Vesk::UI {

class DisplaySquadNumber final : public HudNumberLabel
{
protected:
    void Awake() override;
};

} // namespace Vesk::UI
