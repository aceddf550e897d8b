#pragma once

// The input service: it owns the devices and the named actions and brings them
// up to date at the start of every frame (FrameStage::Input), before any
// component updates. Game code reaches it through InputSystem::Find().
//
// Each frame: the devices forget last frame's edges, the backend's events are
// applied in order (devices come and go, the last used device follows real
// use, a quit request stops the engine), then every action reads its bindings
// and raises its performed notifications, and the any-button listeners hear
// the first button pressed on each device.

#include "engine/core/EngineService.hpp"
#include "engine/events/Event.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/InputActionSet.hpp"
#include "engine/input/InputBackend.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine::input {

enum class DeviceChange
{
    Added,
    Removed,
    Enabled,
    Disabled
};

class InputSystem final : public EngineService
{
public:
    InputSystem(std::unique_ptr<InputBackend> backend, InputActionSet actions);
    ~InputSystem() override;

    // The input service of the current engine, or null when it has none.
    static InputSystem* Find();

    void OnFrameStage(FrameStage stage) override;
    InputBackend& Backend() const { return *_backend; }

    // --- actions
    // An action by name, or null (callers test for absence).
    InputAction* FindAction(std::string_view name) const { return _actions.Find(name); }
    const InputActionSet& Actions() const { return _actions; }
    // Raised for every action performed anywhere, after the action's own notification.
    Event<InputAction&, InputControl&> ActionPerformed;

    // --- devices, in the order they were added
    const std::vector<InputDevice*>& Devices() const { return _deviceViews; }
    InputDevice* FindDevice(int id) const;
    // The keyboard, mouse or touchscreen used last (else the first added), or null.
    Keyboard* CurrentKeyboard() const;
    Mouse* CurrentMouse() const;
    Touchscreen* CurrentTouchscreen() const;
    // The gamepad used last, or null when no gamepad has been used.
    Gamepad* LastUsedGamepad() const;
    // Like CurrentKeyboard: the gamepad used last, else the first added, or null.
    Gamepad* CurrentGamepad() const;
    std::vector<Gamepad*> Gamepads() const;
    // The device the player used last (a button, a real movement or a touch), or null.
    InputDevice* LastUsedDevice() const;
    void EnableDevice(InputDevice& device);
    void DisableDevice(InputDevice& device);
    // Raised when a device is added (after it exists), removed (before it goes), enabled or disabled.
    Event<InputDevice&, DeviceChange> DeviceChanged;

    // --- any button
    // Raised for the first button pressed on each device in a frame.
    Event<InputControl&> AnyButtonPressed;
    // Calls the listener once, at the next button press on any device, while the token lives.
    [[nodiscard]] Subscription CallOnceOnAnyButtonPress(std::function<void(InputControl&)> listener);

    // --- window and cursor
    // Raised when the player asks to close the game; the engine is asked to quit after it.
    Event<> QuitRequested;
    // A script's "screenshot" line came due: the file the picture of this frame goes to.
    Event<const std::string&> ScreenshotRequested;
    // A script's "state" line came due, with its name.
    Event<const std::string&> StateRequested;
    void WarpPointer(Vector2 screenPosition) { _backend->WarpPointer(screenPosition); }
    bool IsCursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool visible);
    CursorLockMode GetCursorLockMode() const { return _lockMode; }
    void SetCursorLockMode(CursorLockMode mode);

    // --- scripted runs
    // Feeds the script's lines to the backend at their frames, just before each poll.
    void PlayScript(InputScript script) { _script = std::move(script); }

    // --- typed text
    // The characters typed this frame on enabled keyboards, in UTF-8 (empty while text input is off).
    const std::string& TypedText() const { return _typedText; }
    bool IsTextInputActive() const { return _textInput; }
    // Turns text input on while something takes typed text (an input field being edited).
    void SetTextInputActive(bool active);

private:
    struct OnceListener;

    void BeginFrame();
    void ApplyEvent(const InputEvent& event);
    void AddDevice(const InputEvent& event);
    void RemoveDevice(int id);
    void UpdateActions();
    void RaiseAnyButton();
    template <class T>
    T* CurrentOf() const;

    std::unique_ptr<InputBackend> _backend;
    InputActionSet _actions;
    std::vector<std::unique_ptr<InputDevice>> _devices;
    std::vector<InputDevice*> _deviceViews;
    Ref<InputDevice> _lastUsed;
    Ref<InputDevice> _lastUsedKeyboard;
    Ref<InputDevice> _lastUsedMouse;
    Ref<InputDevice> _lastUsedTouchscreen;
    Ref<InputDevice> _lastUsedGamepad;
    std::vector<std::shared_ptr<OnceListener>> _onceListeners;
    std::vector<InputEvent> _events;
    InputScript _script;
    bool _cursorVisible = true;
    CursorLockMode _lockMode = CursorLockMode::None;
    std::string _typedText;
    bool _textInput = false;
};

} // namespace engine::input
