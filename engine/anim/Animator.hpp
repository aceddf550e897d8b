#pragma once

// A component that runs an AnimatorController: it holds the parameter values,
// the current state and its time, and each frame (after every Update, so that
// values set this frame count) advances the time and takes at most one
// transition. A trigger stays set until a transition that tests it fires,
// which consumes it. The game reads the current state to drive what it shows.
// Parameters are set and read by interned id; the name overloads intern on every
// call and suit code that does not run each frame. The controller's parameters,
// states and transitions are looked up once, when the animator is made.

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/ParameterId.hpp"
#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

class Animator final : public Component
{
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Follows the unscaled clock instead of the scaled one (menus that run while the game is paused).
    bool UseUnscaledTime = false;
    // Multiplies every state's speed.
    float Speed = 1.0f;

    void SetBool(ParameterId id, bool value);
    void SetFloat(ParameterId id, float value);
    void SetInteger(ParameterId id, int value);
    void SetTrigger(ParameterId id);
    void ResetTrigger(ParameterId id);
    bool GetBool(ParameterId id) const;
    float GetFloat(ParameterId id) const;
    int GetInteger(ParameterId id) const;

    void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(ParameterId(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
    bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(ParameterId(name)); }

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
    // A transition with its parameters and target looked up once, at construction.
    struct Route
    {
        const AnimatorTransition* Transition = nullptr;
        // The slot each condition tests, -1 for a parameter the controller lacks.
        std::vector<int> Slots;
        // Null for an any-state transition, and for one from a state the controller lacks.
        const AnimatorStateInfo* From = nullptr;
        bool FromAnyState = false;
        const AnimatorStateInfo* To = nullptr;
    };

    // The slot of a parameter (its place in the controller's list), or -1.
    int SlotOf(ParameterId id) const;
    float* Value(ParameterId id, ParameterType type);
    float ValueOf(ParameterId id, ParameterType type) const;
    bool Holds(const AnimatorCondition& condition, int slot) const;
    bool CanTake(const Route& route) const;
    void Take(const Route& route);
    void Enter(const AnimatorStateInfo& state);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParameterId> _ids;
    std::vector<float> _values;
    std::vector<Route> _routes;
    const AnimatorStateInfo* _current = nullptr;
    std::string _state;
    float _normalizedTime = 0.0f;
};

} // namespace engine::anim
