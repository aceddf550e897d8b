#pragma once

// The one input service of the process: it watches every device, decides which
// kind the player is using now (mouse, keyboard and touch are one kind; gamepads
// by family), tells listeners when that kind changes, manages the cursor and gives
// everything else the pointer position. Kept across scene loads; a duplicate in a
// later scene removes its own component.

#include "game/Common/VeskInputDeviceType.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/events/Event.hpp"
#include "engine/input/InputDevice.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::input {
class Gamepad;
class InputAction;
class InputSystem;
} // namespace engine::input
namespace engine::ui {
class Selectable;
}

namespace Vesk::Common {

class GameplayItemDrag;
class GameplaySelectionBattle;
class GameplaySelectionCursor;
class VeskNavigationComp;

class VeskInputManager final : public engine::Component
{
public:
    static constexpr float MouseMoveDeviceSwitchThreshold = 0.01f;
    static constexpr float GamepadStickDeviceSwitchThreshold = 0.2f;
    static constexpr float GamepadAnalogPollInterval = 0.05f;

    // The live manager of the current engine, or null.
    static VeskInputManager* Instance();

    // Where the game is; battle, world map and menus set these.
    bool isGameplayScene = false;
    bool isUIActiveInGameplay = false;
    bool isInventorySelectionMode = false;
    VeskInputDeviceType currentUsedDeviceType = VeskInputDeviceType::MouseAndKeyboard;
    engine::Ref<engine::input::InputDevice> keyboardDevice;
    engine::Ref<engine::input::InputDevice> mouseDevice;
    // Raised when the device kind, keyboard navigation or the choice of gamepad glyphs may have changed.
    engine::Event<> onDeviceTypeChange;
    bool isCurrentDeviceGamepad = false;
    // The mouse-and-keyboard player moves the UI selection with the keyboard.
    bool isCurrentMouseAndKeyboardNavigation = false;
    // Battle shows brand-neutral gamepad glyphs.
    bool useGenericGamepadIconsInGameplay = false;
    int currentPlayerIndex = 0;
    bool isTutorial = false;
    // The next pointer movement comes from a cursor warp and must not switch the device kind.
    bool isPointMoveByGamepadBuffer = false;
    bool isOptionButtonInGameplayActive = false;
    bool isUnitCommandInGameplayActive = false;
    // The UI navigation stack, top last.
    std::vector<engine::Ref<VeskNavigationComp>> navigationList;
    engine::input::InputAction* gamepadNavigateInputAction = nullptr;
    engine::input::InputAction* clickSimInputAction = nullptr;
    engine::input::InputAction* deployInputAction = nullptr;
    engine::input::InputAction* cancelInputAction = nullptr;
    engine::input::InputAction* cancelUnitInputAction = nullptr;
    // Local versus: two players, each with a device of their own or sharing one.
    bool isMultiplayerMode = false;
    // The step in which each player confirms a device runs.
    bool isMultiplayerWaitForInput = false;
    engine::Ref<engine::input::InputDevice> p1Device;
    engine::Ref<engine::input::InputDevice> p2Device;
    VeskInputDeviceType p1DeviceType = VeskInputDeviceType::Unknow;
    VeskInputDeviceType p2DeviceType = VeskInputDeviceType::Unknow;
    // Raised with the player index once per assignment.
    engine::Event<int> onMultiplayerAssignInput;
    // What battle selection drives; the battle scene sets them.
    engine::Ref<GameplaySelectionBattle> selectionBattle;
    engine::Ref<GameplaySelectionCursor> battleCursor;
    engine::Ref<GameplaySelectionCursor> tutorialCursor;
    engine::Ref<GameplayItemDrag> itemDrag;
    // The unit picked and the inventory item dragged by gamepad or keyboard.
    engine::Ref<engine::GameObject> tmpUnit;
    engine::Ref<engine::GameObject> tmpItem;

    // The last device whose input was accepted, or null.
    engine::input::InputDevice* LastInputDevice() const { return _lastInputDevice.Get(); }

    // --- devices and their kind
    VeskInputDeviceType GetDeviceType(engine::input::InputDevice* device);
    void InvalidateDeviceTypeCache() { _deviceTypeCache.clear(); }
    // A device produced input; may switch the current device kind.
    void RegisterDeviceInput(engine::input::InputDevice* device, std::string_view actionName);
    // Two-player: whether the current player's device is a gamepad.
    bool IsCurrentDeviceGamepad() const;
    // UI selection is moved by buttons: a gamepad is in use or keyboard navigation is on.
    bool IsCurrentDeviceNavigation() const;
    bool IsKeyboardNavigationMode() const;
    bool IsCurrentMousePointerMode() const;
    void SetMousePointerModeFromUIHover();
    void SetMouseKeyboardPointerModeForTitle();
    static bool IsMouseAndKeyboardDevice(const engine::input::InputDevice* device);
    static std::string GetDeviceDisplayName(const engine::input::InputDevice* device, std::string_view fallback);

    // --- the navigation stack (VeskInputManagerNavigation.cpp)
    // Puts the group on top (moving it there when it is on the stack already).
    void AddNavigation(VeskNavigationComp* group);
    // Takes the group out; when it was on top, selects the candidate or else the next group's first button.
    void RemoveNavigation(VeskNavigationComp* group, engine::GameObject* restoreCandidate = nullptr);
    bool IsLastestNavigation(const VeskNavigationComp* group) const;
    // Empties the stack and forgets the remembered selection; called before every scene change.
    void ClearNavigation();
    // Selects the top group's first button, when there is a group.
    void SelectLatestNavigationButton();
    void SelectNavigationButtonOrClear(engine::ui::Selectable* selectable);
    bool HasGameplayBlockingNavigation() const;
    // The candidate's own selectable or its nearest parent's, when it can be selected.
    static engine::ui::Selectable* ResolveRestoreSelection(engine::GameObject* candidate);
    bool TrySelectAndWarpCursorForCurrentNavigation(engine::ui::Selectable* selectable);
    bool TrySelectFirstInPanelForCurrentNavigation(engine::GameObject* panelRoot);
    bool ShouldSelectNavigationForCurrentDevice() const { return IsCurrentDeviceNavigation(); }
    // Moves the cursor onto the selectable so that hover effects follow the gamepad selection.
    void WarpCursorToSelectable(engine::ui::Selectable* selectable);
    void ScrollCurrentNavigationToSelectable(engine::ui::Selectable* selectable);
    void SyncCursorToCurrentNavigationSelection();
    void ForceSyncCursorToCurrentSelection();

    // --- where the game is
    void SetIsGameplayScene(bool on);
    void SetIsUIActiveInGameplay(bool on);
    bool GetIsUIActiveInGameplay() const
    {
        return isUIActiveInGameplay || (isGameplayScene && HasGameplayBlockingNavigation());
    }
    void SetUseGenericGamepadIconsInGameplay(bool on);
    // Remote play does not exist on this platform, so only the flag forces neutral glyphs.
    bool ShouldForceGenericGamepadIconsInGameplay() const { return isGameplayScene && useGenericGamepadIconsInGameplay; }
    bool ShouldUseGenericGamepadIcons() const;
    bool ShouldIgnoreHumanInputDuringBotTurn() const;
    // The battle of this gameplay scene is played against the bot: the human is player 1 alone.
    bool IsBattleAgainstBot() const;
    int GetCurrentPlayerIndex() const { return currentPlayerIndex; }

    // --- two players (VeskInputManagerPlayers.cpp)
    void SetMultiplayerMode(bool on);
    bool IsMultiplayerMode() const { return isMultiplayerMode; }
    void ResetMultiplayerInputAssignments();
    void SetMultiplayerWaitForInput(bool on);
    void SetCurrentPlayerIndex(int index, bool isUpdateUI);
    engine::input::InputDevice* GetPlayerDevice(int index) const;
    VeskInputDeviceType GetPlayerDeviceType(int index) const;
    engine::input::InputDevice* GetCurrentPlayerDevice() const { return GetPlayerDevice(currentPlayerIndex); }
    bool IsCurrentPlayerNavigationDevice() const;
    bool IsCurrentPlayerGamepad() const;
    engine::input::Gamepad* GetCurrentPlayerGamepad() const;
    bool IsWorldMapShortcutModifierHeldForCurrentPlayer() const;
    bool IsDeviceAssignedToCurrentPlayer(const engine::input::InputDevice* device) const;
    bool IsDeviceAllowedForCurrentPlayer(const engine::input::InputDevice* device) const;
    bool ShouldIgnoreInputFromNonCurrentMultiplayerDevice(const engine::input::InputDevice* device) const;
    bool IsLastInputAllowedForCurrentPlayer() const { return IsDeviceAllowedForCurrentPlayer(LastInputDevice()); }
    bool IsMouseAllowedForCurrentPlayer() const;
    // Clears hover and selection when it refuses.
    bool IsPointerInputAllowedForCurrentPlayer();
    bool IsActionFromCurrentPlayer(const engine::input::InputAction* action) const;
    bool WasActionPressedThisFrameForCurrentPlayer(const engine::input::InputAction* action) const;
    bool IsActionPressedForCurrentPlayer(const engine::input::InputAction* action) const;
    bool WasActionReleasedThisFrameForCurrentPlayer(const engine::input::InputAction* action) const;
    void EnableMouseAndKeyboardDevices();
    void EnableGameplayPlayerDevice(engine::input::InputDevice* device);
    void EnableTitlePlayerDevice(engine::input::InputDevice* device);
    void SyncCurrentUsedDeviceTypeToCurrentPlayer();
    void RefreshCurrentPlayerMouseKeyboardPointerMode();
    bool TrySelectForCurrentMouseKeyboardNavigation(engine::ui::Selectable* selectable);

    // --- battle selection by gamepad and keyboard (VeskInputManagerGameplay.cpp)
    bool IsGamepadGameplayReadyToSelect() const { return _isGamepadGameplayReadyToSelect; }
    // Arming puts the cursor at the current player's start.
    void SetGamepadGameplayReadyToSelect(bool on);
    void UpdateGamepadGameplayInput();
    void SetInventorySelectionMode(bool on);
    bool IsInventorySelectionMode() const { return isInventorySelectionMode; }
    engine::GameObject* GetCommandingNavigationUnit() const;
    void HandleCommandRingNavigation(engine::GameObject* unit, float x, float y);
    void WarpCursorToTerrain(engine::GameObject* tile);
    void ForceUpdateMousePos();
    void BeginSelectedInventoryItemDrag();
    void CancelSelectedInventoryItemDrag(bool reopenInventory);
    void ReleaseCommandInputBlock(bool resetSelectionToCurrentPlayerStart);
    void ClearStaleCommandUIState();
    void ClearGamepadSelectionUnit();
    bool IsGameplayCommandInputBlockActive() const;
    bool WasGameplaySelectionCancelPressedThisFrame() const;
    bool WasKeyboardNavigatePressedThisFrame() const;
    bool WasKeyboardActionPressedThisFrame(const engine::input::InputAction* action) const;
    bool WasKeyboardDeployPressedThisFrame() const { return WasKeyboardActionPressedThisFrame(deployInputAction); }
    bool WasKeyboardGameplayCancelPressedThisFrame() const;
    bool WasKeyboardGameplaySelectionInputPressedThisFrame() const;

    // --- cursor and pointer; on this platform the cursor is never hidden or locked
    void ClearBlockedPointerUIState(engine::input::InputDevice* device);
    void ShowCursorUnlocked();
    void HideCursorLocked();
    void ForceHideCursor() { HideCursorLocked(); }
    void BeginCursorUpdateSuppression();
    void EndCursorUpdateSuppression();
    bool IsCursorUpdateSuppressed() const { return _cursorUpdateSuppressionCount > 0; }
    void ApplyCursorVisibilityForCurrentState();
    // The touch in progress, else the mouse's own position, else (0, 0).
    engine::Vector2 GetMousePos() const;
    static engine::Vector2 SanitizeScreenPosition(engine::Vector2 position);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ResetDeviceList(engine::input::InputSystem& input);
    void PollLastUsedDevice();
    // True for the pointer movement a cursor warp caused (in the frame it arrives).
    bool SwallowWarpMove();
    bool ShouldIgnoreDeviceSwitch(VeskInputDeviceType kind, std::string_view actionName);
    void UpdateMouseAndKeyboardNavigationMode(engine::input::InputDevice& device, std::string_view actionName);
    void SetCurrentUsedDeviceType(VeskInputDeviceType kind);
    VeskInputDeviceType ResolveDeviceType(engine::input::InputDevice& device);
    void SwitchToPointerMode();
    void SetCursorUnlocked() const;
    // The part of every performed action that assigns the players' devices.
    void HandleMultiplayerActionInput(engine::input::InputDevice& device, std::string_view actionName);
    void DisableAllDevices();
    // The frame step's part that runs battle selection.
    void UpdateGameplaySelection();
    // The tutorial's cursor in the tutorial battle, else (or when it has none) the battle's.
    GameplaySelectionCursor* ActiveCursor() const;
    // Player 1's hand row for index 0 and in a battle against the bot, player 2's otherwise.
    void PutCursorAtCurrentPlayerStart();
    void WarpMouseToCursor();
    void PickUnitUnderCursor();
    void StepItemDrag(bool confirm, bool cancel);

    // The selection the cursor was last warped to.
    engine::Ref<engine::GameObject> _lastNavigationSelectedObject;
    engine::Ref<engine::input::InputDevice> _lastInputDevice;
    std::unordered_map<int, VeskInputDeviceType> _deviceTypeCache;
    std::vector<engine::Subscription> _subscriptions;
    double _nextGamepadAnalogPollTime = 0.0;
    int _cursorUpdateSuppressionCount = 0;
    std::int64_t _warpMoveFrame = -1;
    bool _isGamepadGameplayReadyToSelect = false;
};

} // namespace Vesk::Common
