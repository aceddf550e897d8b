// The input manager's two-player side: the step in which each player confirms a
// device, which device may act for the player whose turn it is, and the devices
// enabled on every change of player.

#include "engine/core/Log.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/Common/GameplaySelectionCursor.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskUISelection.hpp"

namespace Vesk::Common {
namespace {

using engine::input::DeviceKind;
using engine::input::InputDevice;

bool IsGamepad(const InputDevice* device)
{
    return device != nullptr && device->Kind() == DeviceKind::Gamepad;
}

void EnableIfAlive(engine::input::InputSystem& input, InputDevice* device)
{
    if (device != nullptr) {
        input.EnableDevice(*device);
    }
}

bool HasUISelection()
{
    const auto* events = engine::ui::EventSystem::Current();
    return events != nullptr && events->CurrentSelected() != nullptr;
}

} // namespace

// With two players the assigned device decides, whichever device was touched last.
bool VeskInputManager::IsCurrentDeviceGamepad() const
{
    return isMultiplayerMode ? IsGamepad(GetCurrentPlayerDevice()) : isCurrentDeviceGamepad;
}

// Keyboard navigation counts only with a single player. In multiplayer a mouse and keyboard player
// gives false, so opening a panel does not request its first button for them.
bool VeskInputManager::IsCurrentDeviceNavigation() const
{
    if (isMultiplayerMode) {
        return IsGamepad(GetCurrentPlayerDevice());
    }
    return isCurrentDeviceGamepad || isCurrentMouseAndKeyboardNavigation;
}

// Turning the mode on keeps existing assignments; turning it off clears them.
void VeskInputManager::SetMultiplayerMode(bool on)
{
    isMultiplayerMode = on;
    if (!on) {
        ResetMultiplayerInputAssignments();
    }
}

// Returns both players to no device and the turn to player 1, then resets the device list if there
// is an input system.
void VeskInputManager::ResetMultiplayerInputAssignments()
{
    p1Device.Reset(nullptr);
    p2Device.Reset(nullptr);
    p1DeviceType = VeskInputDeviceType::Unknow;
    p2DeviceType = VeskInputDeviceType::Unknow;
    isMultiplayerWaitForInput = false;
    useGenericGamepadIconsInGameplay = false;
    currentPlayerIndex = 0;
    _lastInputDevice.Reset(nullptr);
    if (engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        ResetDeviceList(*input);
    }
}

// Starting the step goes back to player 1. Ending it leaves the index alone.
void VeskInputManager::SetMultiplayerWaitForInput(bool on)
{
    isMultiplayerWaitForInput = on;
    if (on) {
        currentPlayerIndex = 0;
    }
}

// Has two jobs outside gameplay. While devices are being assigned, a confirm from any device
// claims it for the current player; otherwise a press from the current player's gamepad brings
// back a lost UI selection.
void VeskInputManager::HandleMultiplayerActionInput(InputDevice& device, std::string_view actionName)
{
    if (!isMultiplayerMode || (!isMultiplayerWaitForInput && !IsDeviceAssignedToCurrentPlayer(&device)) ||
        isGameplayScene) {
        return;
    }
    if (!isMultiplayerWaitForInput) {
        if (!HasUISelection() && IsGamepad(GetCurrentPlayerDevice())) {
            SelectLatestNavigationButton();
        }
        return;
    }
    if (actionName != "ConfirmInput") {
        return;
    }
    // The sides differ: player 2 may confirm the device player 1 already has, and both then share
    // it. IsDeviceAssignedToCurrentPlayer allows for that.
    if (currentPlayerIndex != 0) {
        p2Device.Reset(&device);
        p2DeviceType = GetDeviceType(&device);
    } else if (&device == p2Device.Get()) {
        return; // player 2's device cannot be taken back by player 1
    } else {
        p1Device.Reset(&device);
        p1DeviceType = GetDeviceType(&device);
    }
    // Raised after the device is stored, so listeners can read it. The index is not advanced here.
    onMultiplayerAssignInput.Raise(currentPlayerIndex);
}

// Switches the turn, then brings the device type, icons, cursor and enabled devices into line with
// the new player. An index above 1 leaves the previous player in place.
void VeskInputManager::SetCurrentPlayerIndex(int index, bool isUpdateUI)
{
    engine::Log::Info("SetCurrentPlayerIndex : " + std::to_string(index));
    if (index > 1) {
        return; // the Green side has no device of its own
    }
    // Read before the index changes, because the answer is compared with the one for the new
    // player further down.
    const bool wasGeneric = ShouldUseGenericGamepadIcons();
    currentPlayerIndex = index;
    if (isMultiplayerMode) {
        SyncCurrentUsedDeviceTypeToCurrentPlayer();
        if (!isGameplayScene && IsMouseAndKeyboardDevice(GetCurrentPlayerDevice())) {
            SetMouseKeyboardPointerModeForTitle();
        }
    }
    // The sync above raises the event only when the device type changes. This covers a forced
    // update and a change of icons, so one switch can raise it twice.
    if (isUpdateUI || wasGeneric != ShouldUseGenericGamepadIcons()) {
        onDeviceTypeChange.Raise();
    }
    // A single player's devices are left as they are; only the cursor of a gamepad user returns to
    // its start, and only for index 0.
    if (isGameplayScene && !isMultiplayerMode) {
        if (isCurrentDeviceGamepad && index == 0) {
            PutCursorAtCurrentPlayerStart();
        }
        return;
    }
    // While devices are being assigned all must stay enabled, or the next player could not confirm
    // theirs.
    if (!isMultiplayerMode || (!isGameplayScene && isMultiplayerWaitForInput)) {
        return;
    }
    if (isGameplayScene && battleCursor.IsAlive()) {
        battleCursor->SetStartForPlayer(index);
    }
    // Everything goes off first, so what is enabled below is only what the new player needs and
    // the other player's device falls silent.
    DisableAllDevices();
    if (isGameplayScene) {
        EnableGameplayPlayerDevice(GetCurrentPlayerDevice());
    } else {
        EnableTitlePlayerDevice(GetCurrentPlayerDevice());
    }
}

void VeskInputManager::DisableAllDevices()
{
    if (engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        for (InputDevice* device : input->Devices()) {
            input->DisableDevice(*device);
        }
    }
}

// Any index other than 0 means player 2.
InputDevice* VeskInputManager::GetPlayerDevice(int index) const
{
    return index == 0 ? p1Device.Get() : p2Device.Get();
}

VeskInputDeviceType VeskInputManager::GetPlayerDeviceType(int index) const
{
    return index == 0 ? p1DeviceType : p2DeviceType;
}

bool VeskInputManager::IsCurrentPlayerNavigationDevice() const
{
    return IsGamepad(GetCurrentPlayerDevice());
}

bool VeskInputManager::IsCurrentPlayerGamepad() const
{
    return (currentPlayerIndex == 0 || currentPlayerIndex == 1) && IsCurrentPlayerNavigationDevice();
}

// In multiplayer a player on mouse and keyboard gets null even if a gamepad is connected. With a
// single player it is the last used gamepad, even if the keyboard is in use now.
engine::input::Gamepad* VeskInputManager::GetCurrentPlayerGamepad() const
{
    if (isMultiplayerMode) {
        InputDevice* device = GetCurrentPlayerDevice();
        // The kind is checked first, which is what makes the static cast valid.
        return IsGamepad(device) ? static_cast<engine::input::Gamepad*>(device) : nullptr;
    }
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    return input != nullptr ? input->LastUsedGamepad() : nullptr;
}

bool VeskInputManager::IsWorldMapShortcutModifierHeldForCurrentPlayer() const
{
    const engine::input::Gamepad* pad = GetCurrentPlayerGamepad();
    return pad != nullptr && pad->Button(engine::input::GamepadButton::RightShoulder).IsPressed();
}

// Answers true whenever the players cannot be told apart by device. With player 1 on the keyboard
// and player 2 on a gamepad, the mouse passes on player 1's turn and the gamepad does not; on
// player 2's turn it is the other way round.
bool VeskInputManager::IsDeviceAssignedToCurrentPlayer(const InputDevice* device) const
{
    if (!isMultiplayerMode || device == nullptr || isMultiplayerWaitForInput) {
        return true;
    }
    const InputDevice* current = GetCurrentPlayerDevice();
    const InputDevice* other = GetPlayerDevice(currentPlayerIndex == 0 ? 1 : 0);
    // A player without a device, or two players sharing one, accept input from every device.
    if (current == nullptr || current == other) {
        return true;
    }
    // Two players on mouse and keyboard share them, so there is nothing to tell apart.
    if (IsMouseAndKeyboardDevice(current) && IsMouseAndKeyboardDevice(other)) {
        return true;
    }
    // Mouse, keyboard and touchscreen stand for each other.
    return device == current || (IsMouseAndKeyboardDevice(current) && IsMouseAndKeyboardDevice(device));
}

// The bot's turn refuses every device. Ownership is checked only in a multiplayer battle; on the
// title side ShouldIgnoreInputFromNonCurrentMultiplayerDevice makes that check.
bool VeskInputManager::IsDeviceAllowedForCurrentPlayer(const InputDevice* device) const
{
    if (ShouldIgnoreHumanInputDuringBotTurn()) {
        return false;
    }
    if (isMultiplayerMode && isGameplayScene && !isMultiplayerWaitForInput) {
        return IsDeviceAssignedToCurrentPlayer(device);
    }
    return true;
}

bool VeskInputManager::ShouldIgnoreInputFromNonCurrentMultiplayerDevice(const InputDevice* device) const
{
    return isMultiplayerMode && !isMultiplayerWaitForInput && !IsDeviceAssignedToCurrentPlayer(device);
}

bool VeskInputManager::IsMouseAllowedForCurrentPlayer() const
{
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    const InputDevice* mouse = input != nullptr ? input->CurrentMouse() : nullptr;
    // Without a mouse there is nothing to refuse, so the answer is true, even on the bot's turn.
    return mouse == nullptr || IsDeviceAllowedForCurrentPlayer(mouse);
}

// More than a query: a refusal also clears the UI selection and the mouse hover, so the other
// player's pointer leaves nothing highlighted.
bool VeskInputManager::IsPointerInputAllowedForCurrentPlayer()
{
    if (IsMouseAllowedForCurrentPlayer()) {
        return true;
    }
    VeskUISelection::ClearSelectionAndMouseHover();
    return false;
}

// An action without an active control counts as the current player's. The callers below test the
// press or release first, so this alone does not make an action fire.
bool VeskInputManager::IsActionFromCurrentPlayer(const engine::input::InputAction* action) const
{
    const engine::input::InputControl* control = action != nullptr ? action->ActiveControl() : nullptr;
    return control == nullptr || IsDeviceAllowedForCurrentPlayer(&control->Device());
}

bool VeskInputManager::WasActionPressedThisFrameForCurrentPlayer(
    const engine::input::InputAction* action) const
{
    return action != nullptr && action->WasPressedThisFrame() && IsActionFromCurrentPlayer(action);
}

bool VeskInputManager::IsActionPressedForCurrentPlayer(const engine::input::InputAction* action) const
{
    return action != nullptr && action->IsPressed() && IsActionFromCurrentPlayer(action);
}

bool VeskInputManager::WasActionReleasedThisFrameForCurrentPlayer(
    const engine::input::InputAction* action) const
{
    return action != nullptr && action->WasReleasedThisFrame() && IsActionFromCurrentPlayer(action);
}

void VeskInputManager::EnableMouseAndKeyboardDevices()
{
    if (engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        EnableIfAlive(*input, mouseDevice.Get());
        EnableIfAlive(*input, keyboardDevice.Get());
    }
}

// Expects the other devices to be off already, as SetCurrentPlayerIndex arranges, because it only
// turns devices on.
void VeskInputManager::EnableGameplayPlayerDevice(InputDevice* device)
{
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (device == nullptr || input == nullptr) {
        return;
    }
    // A touchscreen player keeps the touchscreen along with the mouse and keyboard.
    input->EnableDevice(*device);
    if (IsMouseAndKeyboardDevice(device)) {
        EnableMouseAndKeyboardDevices();
    } else {
        EnableIfAlive(*input, mouseDevice.Get()); // the mouse carries the cursor that selection warps
    }
    ShowCursorUnlocked();
}

// Mouse or keyboard brings the pair and the pointer mode. A gamepad gets a selected button to
// start from, as it has no pointer, and the mouse is not enabled. Any other device is joined by
// the mouse and keyboard.
void VeskInputManager::EnableTitlePlayerDevice(InputDevice* device)
{
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (device == nullptr || input == nullptr) {
        return;
    }
    input->EnableDevice(*device);
    if (device->Kind() == DeviceKind::Mouse || device->Kind() == DeviceKind::Keyboard) {
        EnableMouseAndKeyboardDevices();
        SetMouseKeyboardPointerModeForTitle();
        return;
    }
    ShowCursorUnlocked();
    if (IsGamepad(device)) {
        SelectLatestNavigationButton();
    } else {
        EnableMouseAndKeyboardDevices();
    }
}

// Copies the current player's device into the shared fields that the single-player code reads. The
// fields are set before the event is raised, so listeners see the new state. Passing from one
// gamepad player to another raises nothing here, as the type is the same.
void VeskInputManager::SyncCurrentUsedDeviceTypeToCurrentPlayer()
{
    if (!isMultiplayerMode || isMultiplayerWaitForInput) {
        return;
    }
    const VeskInputDeviceType kind = GetPlayerDeviceType(currentPlayerIndex);
    const bool changed = kind != currentUsedDeviceType;
    currentUsedDeviceType = kind;
    isCurrentDeviceGamepad = IsGamepad(GetCurrentPlayerDevice());
    if (isCurrentDeviceGamepad) {
        isCurrentMouseAndKeyboardNavigation = false;
    }
    if (changed) {
        onDeviceTypeChange.Raise();
    }
}

// Raises the event even if the type stays the same, unlike the sync above.
void VeskInputManager::RefreshCurrentPlayerMouseKeyboardPointerMode()
{
    if (isGameplayScene || !IsMouseAndKeyboardDevice(GetCurrentPlayerDevice())) {
        return;
    }
    SetMouseKeyboardPointerModeForTitle();
    onDeviceTypeChange.Raise();
}

// Turns a mouse and keyboard player over to keyboard navigation and then selects. The change of
// mode stays and the event is raised even when the selection fails; the result speaks only of the
// selection.
bool VeskInputManager::TrySelectForCurrentMouseKeyboardNavigation(engine::ui::Selectable* selectable)
{
    if (isGameplayScene || !IsMouseAndKeyboardDevice(GetCurrentPlayerDevice())) {
        return false;
    }
    currentUsedDeviceType = VeskInputDeviceType::MouseAndKeyboard;
    isCurrentDeviceGamepad = false;
    isCurrentMouseAndKeyboardNavigation = true;
    ShowCursorUnlocked();
    // Hover is cleared before selecting, so a button under the resting mouse does not look chosen
    // next to the selected one.
    VeskUISelection::ClearMouseHoverVisuals();
    const bool selected = VeskUISelection::TrySelect(selectable);
    onDeviceTypeChange.Raise();
    return selected;
}

} // namespace Vesk::Common
