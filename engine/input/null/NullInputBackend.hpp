#pragma once

// An input backend without real devices, for headless runs and tests. Tests
// script it: they add devices and queue events for the coming frames, and read
// back the cursor state the game asked for.

#include "engine/input/InputBackend.hpp"

#include <deque>
#include <map>

namespace engine::input {

class NullInputBackend final : public InputBackend
{
public:
    void Poll(std::vector<InputEvent>& events) override;
    void WarpPointer(Vector2 position) override;
    void SetCursorVisible(bool visible) override { _cursorVisible = visible; }
    void SetCursorLockMode(CursorLockMode mode) override { _lockMode = mode; }
    void SetTextInputActive(bool active) override { _textInput = active; }
    // Scripted input comes from devices of its own, added on first use.
    void Inject(const ScriptedInput& input) override;

    // Queues an event for a later frame: 0 is the next frame.
    void Queue(InputEvent event, int framesAhead = 0);
    // Queues the arrival of a device for the next frame; gives its id.
    int AddDevice(DeviceDescription description);
    int AddKeyboard() { return AddDevice({DeviceKind::Keyboard, "Keyboard", "", "", "Null"}); }
    int AddMouse() { return AddDevice({DeviceKind::Mouse, "Mouse", "", "", "Null"}); }
    int AddTouchscreen() { return AddDevice({DeviceKind::Touchscreen, "Touchscreen", "", "", "Null"}); }
    int AddGamepad(std::string name, GamepadFamily family = GamepadFamily::Generic);
    // Queues a pointer move with the delta from the mouse's last queued position.
    void MoveMouse(int deviceId, Vector2 position, int framesAhead = 0);

    bool CursorVisible() const { return _cursorVisible; }
    CursorLockMode LockMode() const { return _lockMode; }
    bool TextInputActive() const { return _textInput; }
    const std::vector<Vector2>& Warps() const { return _warps; }

private:
    // The id of the scripted device of a kind (and gamepad index), added when first asked for.
    int ScriptedDevice(DeviceKind kind, int pad = 0);

    std::deque<std::vector<InputEvent>> _frames;
    std::map<int, Vector2> _mousePositions;
    std::vector<Vector2> _warps;
    std::map<std::pair<DeviceKind, int>, int> _scriptedDevices;
    int _nextId = 1;
    bool _cursorVisible = true;
    bool _textInput = false;
    CursorLockMode _lockMode = CursorLockMode::None;
};

} // namespace engine::input
