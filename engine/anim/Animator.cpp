#include "engine/anim/Animator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine::anim {

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : _controller(controller ? std::move(controller) : std::make_shared<AnimatorController>())
{
    for (const AnimatorParameter& parameter : _controller->Parameters) {
        _values[parameter.Name] = parameter.Default;
    }
    const std::string& start = _controller->DefaultState.empty() && !_controller->States.empty()
                                   ? _controller->States.front().Name
                                   : _controller->DefaultState;
    if (_controller->FindState(start) != nullptr) {
        _state = start;
    }
}

float* Animator::Value(std::string_view name, ParameterType type)
{
    const AnimatorParameter* parameter = _controller->FindParameter(name);
    if (parameter == nullptr || parameter->Type != type) {
        Log::Warning("Animator on \"" + GetGameObject().GetName() + "\" has no such parameter \"" +
                     std::string(name) + "\"");
        return nullptr;
    }
    return &_values.find(name)->second;
}

float Animator::ValueOf(std::string_view name, ParameterType type) const
{
    const AnimatorParameter* parameter = _controller->FindParameter(name);
    return parameter != nullptr && parameter->Type == type ? _values.find(name)->second : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (float* slot = Value(name, ParameterType::Bool)) {
        *slot = value ? 1.0f : 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (float* slot = Value(name, ParameterType::Float)) {
        *slot = value;
    }
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (float* slot = Value(name, ParameterType::Int)) {
        *slot = static_cast<float>(value);
    }
}

void Animator::SetTrigger(std::string_view name)
{
    if (float* slot = Value(name, ParameterType::Trigger)) {
        *slot = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (float* slot = Value(name, ParameterType::Trigger)) {
        *slot = 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    return ValueOf(name, ParameterType::Bool) != 0.0f;
}

float Animator::GetFloat(std::string_view name) const
{
    return ValueOf(name, ParameterType::Float);
}

int Animator::GetInteger(std::string_view name) const
{
    return static_cast<int>(ValueOf(name, ParameterType::Int));
}

void Animator::Play(std::string_view state)
{
    const AnimatorStateInfo* info = _controller->FindState(state);
    if (info == nullptr) {
        Log::Warning("Animator on \"" + GetGameObject().GetName() + "\" has no state \"" +
                     std::string(state) + "\"");
        return;
    }
    Enter(info->Name);
}

bool Animator::Holds(const AnimatorCondition& condition) const
{
    const AnimatorParameter* parameter = _controller->FindParameter(condition.Parameter);
    if (parameter == nullptr) {
        return false;
    }
    const float value = _values.find(condition.Parameter)->second;
    switch (condition.Mode) {
    case ConditionMode::If:
        return value != 0.0f;
    case ConditionMode::IfNot:
        return value == 0.0f;
    case ConditionMode::Greater:
        return value > condition.Threshold;
    case ConditionMode::Less:
        return value < condition.Threshold;
    case ConditionMode::Equals:
        return value == condition.Threshold;
    case ConditionMode::NotEqual:
        return value != condition.Threshold;
    }
    return false;
}

bool Animator::CanTake(const AnimatorTransition& transition) const
{
    if (transition.From.empty() ? transition.To == _state : transition.From != _state) {
        return false;
    }
    // Without conditions or exit time a transition would fire every frame; it never fires.
    if (transition.Conditions.empty() && !transition.HasExitTime) {
        return false;
    }
    if (transition.HasExitTime && _normalizedTime < transition.ExitTime) {
        return false;
    }
    for (const AnimatorCondition& condition : transition.Conditions) {
        if (!Holds(condition)) {
            return false;
        }
    }
    return _controller->FindState(transition.To) != nullptr;
}

void Animator::Take(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& condition : transition.Conditions) {
        const AnimatorParameter* parameter = _controller->FindParameter(condition.Parameter);
        if (parameter != nullptr && parameter->Type == ParameterType::Trigger) {
            _values.find(condition.Parameter)->second = 0.0f;
        }
    }
    Enter(transition.To);
}

void Animator::Enter(const std::string& state)
{
    _state = state;
    _normalizedTime = 0.0f;
    StateEntered.Raise(_state);
}

void Animator::LateUpdate()
{
    const AnimatorStateInfo* info = _controller->FindState(_state);
    if (info == nullptr) {
        return;
    }
    const float delta = UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float length = info->Length > 0.0f ? info->Length : 1e-3f;
    _normalizedTime += delta * info->Speed * Speed / length;
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : _controller->Transitions) {
            // Any-state transitions first, then the current state's own.
            if (transition.From.empty() == (pass == 0) && CanTake(transition)) {
                Take(transition);
                return;
            }
        }
    }
}

} // namespace engine::anim
