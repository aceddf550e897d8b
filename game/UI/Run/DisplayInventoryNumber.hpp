#pragma once

// The bag counter: the run's items over its bag size, on the text of its own object.

#include "game/UI/Battle/HudNumberLabel.hpp"

namespace Vesk::UI {

class DisplayInventoryNumber final : public HudNumberLabel
{
protected:
    void Awake() override;
};

} // namespace Vesk::UI
