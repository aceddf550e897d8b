#pragma once

// The input backend: turns the platform's device events into InputEvents once
// per frame, and moves or shows the system cursor.

#include "engine/core/Vector2.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/ScriptedInput.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace engine::input {

enum class CursorLockMode
{
    // The cursor moves freely.
    None,
    // The cursor is held in place and only its movement is reported.
    Locked,
    // The cursor cannot leave the window.
    Confined
};

class InputBackend
{
public:
    virtual ~InputBackend() = default;
    // Appends the events since the last poll, in the order they happened.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
    // Moves the system cursor to a screen position; the move arrives as a pointer event.
    virtual void WarpPointer(Vector2 position) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void SetCursorLockMode(CursorLockMode mode) = 0;
    // Turns the platform's text input (typed characters, input methods) on or off.
    virtual void SetTextInputActive(bool active) = 0;
    // Feeds a scripted input in as the platform's own events, read by the next poll.
    virtual void Inject(const ScriptedInput& input) = 0;
};

// Builds the backend named "sdl" or "null"; logs and falls back to null for others.
std::unique_ptr<InputBackend> CreateInputBackend(std::string_view backend);

} // namespace engine::input
