#pragma once

// The typewriter effect of the text on its object: reveals the text a character at a
// time, or takes it away again from the end, at a steady rate on its clock.

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"

namespace engine::ui {

class Typewriter : public Component
{
public:
    float CharactersPerSecond = 40.0f;
    engine::Clock TimeClock = engine::Clock::Unscaled;

    // From no character to the whole text.
    void StartShowing();
    // From the characters shown now to none.
    void StartDisappearing();
    bool IsShowing() const { return _direction > 0; }
    bool IsDisappearing() const { return _direction < 0; }

protected:
    void Update() override;

private:
    float _shown = 0.0f;
    int _direction = 0;
};

} // namespace engine::ui
