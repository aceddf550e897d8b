#pragma once

// The input backend on SDL2: keyboard, mouse and touch events from SDL's event
// queue, gamepads through the game controller API and its mapping database,
// and the window-close request. Scripted input is pushed into SDL's queue as
// events (gamepads are SDL virtual joysticks), so it takes the same path as a
// person's. Only the input factory includes this header.

#include "engine/input/InputBackend.hpp"

#include <cstdint>
#include <map>

struct _SDL_GameController;
struct _SDL_Joystick;
union SDL_Event;

namespace engine::input {

class SdlInputBackend final : public InputBackend
{
public:
    SdlInputBackend();
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // False when SDL's event or controller subsystems could not start.
    bool IsReady() const { return _ready; }

    void Poll(std::vector<InputEvent>& events) override;
    void WarpPointer(Vector2 position) override;
    void SetCursorVisible(bool visible) override;
    void SetCursorLockMode(CursorLockMode mode) override;
    void SetTextInputActive(bool active) override;
    void Inject(const ScriptedInput& input) override;

private:
    void Drain(std::vector<InputEvent>& events);
    void ApplyPadLines();
    // The virtual joystick standing for a scripted gamepad, attached on first use; null if SDL refuses.
    _SDL_Joystick* VirtualPad(int index);
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void OpenController(int joystickIndex, std::vector<InputEvent>& events);
    void CloseController(int instanceId, std::vector<InputEvent>& events);
    void TranslateTouch(const SDL_Event& event, std::vector<InputEvent>& events);
    int TouchDeviceId(std::int64_t touchId, std::vector<InputEvent>& events);

    bool _ready = false;
    bool _announced = false;
    std::map<int, _SDL_GameController*> _controllers;
    std::map<std::int64_t, int> _touchDevices;
    std::map<int, _SDL_Joystick*> _virtualPads;
    // Scripted gamepad lines wait for the poll, once their pad is open.
    std::vector<ScriptedInput> _padLines;
    Vector2 _scriptedPointer{};
};

} // namespace engine::input
