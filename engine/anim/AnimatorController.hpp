#pragma once

// The state machine an Animator runs: named states with a length, parameters
// with their defaults, and transitions between states (or from any state)
// that fire when all their conditions hold and, where set, the exit time has
// been reached. One controller can be shared by many animators.

#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

enum class ParameterType
{
    Bool,
    Float,
    Int,
    Trigger
};

struct AnimatorParameter
{
    std::string Name;
    ParameterType Type = ParameterType::Bool;
    // The starting value (0 or 1 for bools and triggers).
    float Default = 0.0f;
};

struct AnimatorStateInfo
{
    std::string Name;
    // Seconds of one play of the state at speed 1.
    float Length = 1.0f;
    float Speed = 1.0f;
};

enum class ConditionMode
{
    // A bool or trigger is set.
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual
};

struct AnimatorCondition
{
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0.0f;
};

struct AnimatorTransition
{
    // The state it leaves; empty means any state (but never the target itself).
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    // When set, the transition waits until the state's normalised time reaches ExitTime.
    bool HasExitTime = false;
    float ExitTime = 1.0f;
};

class AnimatorController
{
public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorStateInfo> States;
    // Tried in order; any-state transitions are tried before those of the current state.
    std::vector<AnimatorTransition> Transitions;
    // The state the animator starts in; empty picks the first state.
    std::string DefaultState;

    const AnimatorStateInfo* FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
};

} // namespace engine::anim
