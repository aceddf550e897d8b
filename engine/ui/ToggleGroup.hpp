#pragma once

// Keeps at most one of its toggles on; with AllowSwitchOff off, the one that is on
// cannot be switched off by clicking it.

#include "engine/core/Component.hpp"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component
{
public:
    bool AllowSwitchOff = false;

    // Switches every other toggle of the group off.
    void NotifyOn(Toggle& toggle);
    bool AnyOn() const;
};

} // namespace engine::ui
