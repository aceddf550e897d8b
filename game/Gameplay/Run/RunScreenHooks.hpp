#pragma once

// The run's screens that rewards open, as hooks their screens fill while they are in the
// scene. A step whose screen is missing goes on at once, so a reward never stalls the run.

#include "engine/events/Event.hpp"
#include "game/Game/EventEnums.hpp"

#include <functional>

namespace Vesk::Gameplay {

class RunScreenHooks
{
public:
    using Continue = std::function<void()>;

    RunScreenHooks() = default;
    // The hooks belong to the screens of the scene, not to the run's data: replacing the run
    // (a new run assigned over the old) keeps the screens and portraits registered.
    RunScreenHooks(RunScreenHooks&&) noexcept {}
    RunScreenHooks& operator=(RunScreenHooks&&) noexcept { return *this; }

    // Shows the reward screen for the pair; calls the action when it closes.
    std::function<void(Core::RewardType type, int id, Continue onClosed)> RewardPanel;
    // Opens the sin picker for a sin-path index (0 to 6); calls the action when it closes.
    std::function<void(int sinIndex, Continue onClosed)> SinPicker;
    // Raised when the run's main character changes, so portraits show the new one.
    engine::Event<> MainCharacterChanged;

    // The reward screen, or the action at once without one; a missing action is skipped.
    void ShowReward(Core::RewardType type, int id, const Continue& onClosed) const;
    // The sin picker, or the action at once without one; a missing action is skipped.
    void OpenSinPicker(int sinIndex, const Continue& onClosed) const;
};

} // namespace Vesk::Gameplay
