#pragma once

// Feeds the UI event system from the input-action system once per frame: the
// pointer from "Point", the left button from "Click" (mouse or primary touch),
// the other mouse buttons, the wheel from "ScrollWheel", and navigation with
// "Navigate", "Submit" and "Cancel", and typed text and backspace while an input
// field is being edited (text input is switched on only then). It runs at the input stage, after the
// input service, so the event system's Update sees this frame's input.

#include "engine/core/EngineService.hpp"
#include "engine/core/Vector2.hpp"

namespace engine::ui {

class UiInputModule final : public EngineService
{
public:
    void OnFrameStage(FrameStage stage) override;

private:
    bool _navigateHeld = false;
};

} // namespace engine::ui
