#pragma once

// An input script: a text of lines "<frame> <what>", run as if a person used
// the devices at those frames. Blank lines and lines from '#' are ignored.
//
//   30 key space              press a key (names as in bindings: space, enter, a, upArrow, f1)
//   31 keyup space            release it
//   40 mouse 200 150          move the mouse to a screen position (pixels, y up from the bottom)
//   41 click left [200 150]   press and release left, right or middle (moving there first)
//   42 mousedown left [x y]   press it alone (a drag moves the mouse before the release)
//   45 mouseup left [x y]     release it
//   50 pad 0 south            press a button on gamepad 0 (south, east, west, north,
//                             leftShoulder, rightShoulder, leftStickPress, rightStickPress,
//                             select, start, dpadUp, dpadDown, dpadLeft, dpadRight)
//   52 padup 0 south          release it
//   55 padaxis 0 leftX 0.5    set an axis (leftX, leftY, rightX, rightY: -1..1, y up;
//                             leftTrigger, rightTrigger: 0..1)
//   60 text héllo             type the rest of the line
//   70 touch 300 200          tap the touchscreen there
//   80 screenshot deploy.png  write the picture of that frame to the file
//   80 state deployed         report the app's state line, named, before that frame runs
//
// A line that cannot be read is logged with its number and skipped.

#include "engine/input/ScriptedInput.hpp"

#include <string_view>
#include <vector>

namespace engine::input {

class InputScript
{
public:
    static InputScript Parse(std::string_view text);

    // The lines in frame order (lines of one frame keep their order in the text).
    const std::vector<ScriptedInput>& Lines() const { return _lines; }
    bool Empty() const { return _lines.empty(); }
    // The lines of one frame, from the next not yet taken; frames before it are passed over.
    std::vector<ScriptedInput> TakeDue(std::int64_t frame);

private:
    std::vector<ScriptedInput> _lines;
    std::size_t _next = 0;
};

} // namespace engine::input
