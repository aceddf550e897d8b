#pragma once

// The battle's input gate over the input manager: its two-player device rules and
// its pointer gate. Without an input manager every device may act.

#include "game/Gameplay/Input/BattleInputGate.hpp"

namespace Vesk::Gameplay {

class InputManagerBattleGate final : public BattleInputGate
{
public:
    bool HasInputManager() const override;
    bool IsDeviceAllowedForCurrentPlayer(const engine::input::InputDevice* device) const override;
    bool IsDeviceAssignedToCurrentPlayer(const engine::input::InputDevice* device) const override;
    bool IsLastInputAllowedForCurrentPlayer() const override;
    bool IsPointerInputAllowedForCurrentPlayer() override;
    void ClearSelectionAndMouseHover() override;
};

} // namespace Vesk::Gameplay
