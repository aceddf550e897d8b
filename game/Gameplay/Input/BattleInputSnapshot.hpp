#pragma once

// One frame of the battle's input, read once at the start of the frame: the
// battle commands by the devices that pressed them, the named actions, the fixed
// keys, the pointer and what lies under it. Device pointers are identities for
// this frame only.

#include "engine/input/InputEvent.hpp"
#include "game/Gameplay/Input/BattleCommand.hpp"
#include "game/Gameplay/Input/BattlePointerHit.hpp"

#include <array>
#include <vector>

namespace engine::input {
class InputDevice;
}

namespace Vesk::Gameplay {

struct BattleInputSnapshot
{
    using Device = const engine::input::InputDevice*;

    // A named button action: pressed this frame, and the device of its active control.
    struct Action
    {
        bool PressedThisFrame = false;
        // Null when the action has no active control.
        Device ActiveDevice = nullptr;
    };

    // The fixed keyboard keys the battle reads.
    enum class Key
    {
        F1,
        F2,
        F3,
        F4,
        F5,
        F6,
        Shift,
        F,
        V,
        B,
        Count
    };

    // Per command, every device on which it was pressed this frame.
    std::array<std::vector<Device>, BATTLE_COMMAND_COUNT> CommandDevices{};

    Action RotateLeft;
    Action RotateRight;
    Action Deploy;
    Action Pause;
    Action CancelUnit;
    Action RetreatUnit;
    Action CancelOnSelectUnit;
    // "ScrollToRotate": up is positive.
    float ScrollToRotate = 0.0f;
    Device ScrollDevice = nullptr;
    // "Click": whether the action exists, and its state this frame.
    bool HasClick = false;
    bool ClickPressedThisFrame = false;
    bool ClickHeld = false;
    bool ClickReleasedThisFrame = false;

    Device Keyboard = nullptr;
    std::array<bool, static_cast<std::size_t>(Key::Count)> KeysPressedThisFrame{};

    Device Mouse = nullptr;
    bool MouseLeftPressedThisFrame = false;
    bool MouseLeftReleasedThisFrame = false;
    bool MouseLeftHeld = false;

    // The current player's gamepad (the one assigned in two-player play, else the last used).
    Device Gamepad = nullptr;
    bool GamepadSelectPressedThisFrame = false;
    bool GamepadFaceOrDpadHeld = false;

    Device Touchscreen = nullptr;
    engine::input::TouchPhase PrimaryTouchPhase = engine::input::TouchPhase::None;

    bool PointerOverUi = false;
    // Nearest first: through the click pointer (the mouse when there is one, else the
    // primary touch), through the input manager's pointer, through the primary touch.
    std::vector<BattlePointerHit> ClickHits;
    std::vector<BattlePointerHit> PointerHits;
    std::vector<BattlePointerHit> TouchHits;

    float UnscaledDeltaTime = 0.0f;

    const std::vector<Device>& PressedOn(BattleCommand command) const
    {
        return CommandDevices[static_cast<std::size_t>(command)];
    }
    bool KeyPressed(Key key) const { return KeysPressedThisFrame[static_cast<std::size_t>(key)]; }
};

} // namespace Vesk::Gameplay
