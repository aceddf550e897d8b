#pragma once

// One frame of input for the event system: the pointer, its buttons, the wheel,
// a navigation direction and the submit and cancel presses, plus typed text for
// input fields. The input-action system fills one every frame and feeds it in.

#include "engine/core/Vector2.hpp"

#include <array>
#include <string>

namespace engine::ui {

struct UiInput
{
    // Screen pixels from the bottom-left corner.
    Vector2 PointerPosition;
    bool HasPointer = true;
    // Per button (left, right, middle): pressed this frame, held, released this frame.
    std::array<bool, 3> Down{};
    std::array<bool, 3> Held{};
    std::array<bool, 3> Up{};
    Vector2 Scroll;
    // A navigation press this frame (x right, y up); zero for none.
    Vector2 Navigate;
    bool Submit = false;
    bool Cancel = false;
    std::string TypedText;
    bool Backspace = false;
};

} // namespace engine::ui
