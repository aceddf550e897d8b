#pragma once

// The timer of a touch held on a unit or a tile: once the touch has lasted HOLD_SECONDS
// of game time, the info it opens counts as shown, once per touch.

namespace Vesk::Gameplay {

class TouchHold
{
public:
    static constexpr float HOLD_SECONDS = 0.3f;

    void Start()
    {
        _holdTime = 0.0f;
        _isHolding = true;
        _infoShown = false;
    }
    void Stop() { _isHolding = false; }
    // Adds a frame's time; true in the frame the hold reaches its length.
    bool Step(float deltaTime)
    {
        if (!_isHolding || _infoShown) {
            return false;
        }
        _holdTime += deltaTime;
        _infoShown = _holdTime >= HOLD_SECONDS;
        return _infoShown;
    }
    bool IsHolding() const { return _isHolding; }
    bool InfoShown() const { return _infoShown; }

private:
    float _holdTime = 0.0f;
    bool _isHolding = false;
    bool _infoShown = false;
};

} // namespace Vesk::Gameplay
