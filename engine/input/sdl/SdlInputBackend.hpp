#pragma once

// The input backend on SDL2: keyboard, mouse and touch events from SDL's event
// queue, gamepads through the game controller API and its mapping database,
// and the window-close request. Only the input factory includes this header.

#include "engine/input/InputBackend.hpp"

#include <cstdint>
#include <map>

struct _SDL_GameController;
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

private:
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void OpenController(int joystickIndex, std::vector<InputEvent>& events);
    void CloseController(int instanceId, std::vector<InputEvent>& events);
    void TranslateTouch(const SDL_Event& event, std::vector<InputEvent>& events);
    int TouchDeviceId(std::int64_t touchId, std::vector<InputEvent>& events);

    bool _ready = false;
    bool _announced = false;
    std::map<int, _SDL_GameController*> _controllers;
    std::map<std::int64_t, int> _touchDevices;
};

} // namespace engine::input
