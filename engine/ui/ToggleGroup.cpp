/*
 * Keeps no list of members: both methods go through the engine's toggles and pick those whose
 * group is this one.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine::ui {

void ToggleGroup::NotifyOn(Toggle& toggle)
{
    for (Toggle* other : Engine::Current().FindObjectsOfType<Toggle>(true)) {
        if (other != &toggle && other->Group() == this) {
            // Switching off does not call NotifyOn again, so this cannot recurse; a toggle that
            // was on raises its own ValueChanged.
            other->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyOn() const
{
    for (Toggle* toggle : Engine::Current().FindObjectsOfType<Toggle>(true)) {
        if (toggle->Group() == this && toggle->IsOn()) {
            return true;
        }
    }
    return false;
}

} // namespace engine::ui
