#pragma once

// A touchscreen: the touches in progress, each with its id, phase, position and
// delta, and the primary touch (the first touch of a gesture) as the controls
// "primaryTouch/press", "primaryTouch/position" and "primaryTouch/delta".
// A touch that ended or was cancelled is reported for one frame, then dropped;
// a touch that did not move in a frame is Stationary.

#include "engine/input/InputDevice.hpp"

#include <vector>

namespace engine::input {

struct TouchState
{
    int Id = 0;
    TouchPhase Phase = TouchPhase::None;
    Vector2 Position{};
    Vector2 Delta{};
    Vector2 StartPosition{};
};

class Touchscreen final : public InputDevice
{
public:
    Touchscreen(int id, DeviceDescription description);

    const std::vector<TouchState>& Touches() const { return _touches; }
    // The primary touch; phase None when there is none.
    TouchState PrimaryTouch() const;

    void BeginFrame() override;

protected:
    bool OnEvent(const InputEvent& event) override;
    void ResetState() override;

private:
    TouchState* FindTouch(int touchId);
    void UpdatePrimaryControls();

    std::vector<TouchState> _touches;
    int _primaryId = -1;
    bool _hasPrimary = false;
    InputControl* _press;
    InputControl* _position;
    InputControl* _delta;
};

} // namespace engine::input
