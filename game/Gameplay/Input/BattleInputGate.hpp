#pragma once

// Which devices may act in the battle now: the input manager's side of the
// battle's input filters. A battle without an input manager lets every device act.

namespace engine::input {
class InputDevice;
}

namespace Vesk::Gameplay {

class BattleInputGate
{
public:
    virtual ~BattleInputGate() = default;

    virtual bool HasInputManager() const = 0;
    // In two-player play only the current player's device; refused during a bot's turn.
    virtual bool IsDeviceAllowedForCurrentPlayer(const engine::input::InputDevice* device) const = 0;
    // No bot-turn test: information shortcuts work during a bot's turn.
    virtual bool IsDeviceAssignedToCurrentPlayer(const engine::input::InputDevice* device) const = 0;
    virtual bool IsLastInputAllowedForCurrentPlayer() const = 0;
    // Clears hover and selection when it refuses.
    virtual bool IsPointerInputAllowedForCurrentPlayer() = 0;
    // A refused command leaves no interface selection or mouse-hover look behind.
    virtual void ClearSelectionAndMouseHover() = 0;
};

} // namespace Vesk::Gameplay
