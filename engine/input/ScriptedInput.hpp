#pragma once

// One line of an input script: what a person would do on a device at a frame.
// Backends turn it into the platform's own events, so the whole input path runs.
// Positions are screen pixels from the bottom-left corner, y up.

#include "engine/core/Vector2.hpp"

#include <cstdint>
#include <string>

namespace engine::input {

enum class ScriptedInputType
{
    KeyDown,
    KeyUp,
    MouseMove,
    // A press and release of a mouse button, after a move when a position is given.
    Click,
    // A press or a release alone (a drag holds the button between them), moving first likewise.
    MouseButtonDown,
    MouseButtonUp,
    PadButtonDown,
    PadButtonUp,
    PadAxis,
    Text,
    // A tap: a finger down and up at one place.
    Touch,
    // The mouse wheel turned by Value notches (up is positive).
    Wheel,
    // Not a device: the picture of the frame, written to Text (a file name) once it is drawn.
    Screenshot,
    // Not a device: the app reports the state it plays in, under the name in Text.
    State
};

struct ScriptedInput
{
    // The frame it happens in; the first frame is 1.
    std::int64_t Frame = 1;
    ScriptedInputType Type = ScriptedInputType::KeyDown;
    // A Key, MouseButton, GamepadButton or GamepadAxis, as int.
    int Code = 0;
    // Which gamepad, from 0.
    int Pad = 0;
    bool HasPosition = false;
    Vector2 Position{};
    // PadAxis: -1..1 for sticks (y up), 0..1 for triggers; Wheel: notches.
    float Value = 0.0f;
    // Text: the characters typed, in UTF-8; Screenshot: the file to write; State: the name.
    std::string Text;
};

} // namespace engine::input
