#pragma once

// A component that runs an AnimatorController: it holds the parameter values,
// the current state and its time, and each frame (after every Update, so that
// values set this frame count) advances the time and takes at most one
// transition. A trigger stays set until a transition that tests it fires,
// which consumes it. The game reads the current state to drive what it shows.

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::anim {

class Animator final : public Component
{
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Follows the unscaled clock instead of the scaled one (menus that run while the game is paused).
    bool UseUnscaledTime = false;
    // Multiplies every state's speed.
    float Speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    const std::string& CurrentStateName() const { return _state; }
    bool IsInState(std::string_view name) const { return _state == name; }
    // Plays of the current state so far: 0 on entry, 1 after one length (keeps growing while it loops).
    float NormalizedTime() const { return _normalizedTime; }
    // Goes to a state now, from its start; an unknown state gives a warning and changes nothing.
    void Play(std::string_view state);

    // Raised with the state's name whenever a state is entered after the start state.
    Event<const std::string&> StateEntered;

protected:
    void LateUpdate() override;

private:
    float* Value(std::string_view name, ParameterType type);
    float ValueOf(std::string_view name, ParameterType type) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool CanTake(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(const std::string& state);

    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, float, std::less<>> _values;
    std::string _state;
    float _normalizedTime = 0.0f;
};

} // namespace engine::anim
