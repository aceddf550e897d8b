#include "engine/anim/Animator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>

namespace engine::anim {

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : _controller(controller ? std::move(controller) : std::make_shared<AnimatorController>())
{
    for (const AnimatorParameter& parameter : _controller->Parameters) {
        _ids.emplace_back(parameter.Name);
        _values.push_back(parameter.Default);
    }
    for (const AnimatorTransition& transition : _controller->Transitions) {
        Route route{&transition,
                    {},
                    _controller->FindState(transition.From),
                    transition.From.empty(),
                    _controller->FindState(transition.To)};
        for (const AnimatorCondition& condition : transition.Conditions) {
            route.Slots.push_back(SlotOf(ParameterId(condition.Parameter)));
        }
        _routes.push_back(std::move(route));
    }
    const std::string& start = _controller->DefaultState.empty() && !_controller->States.empty()
                                   ? _controller->States.front().Name
                                   : _controller->DefaultState;
    _current = _controller->FindState(start);
    if (_current != nullptr) {
        _state = _current->Name;
    }
}

int Animator::SlotOf(ParameterId id) const
{
    // The first parameter of a name wins, as the controller's own look-up does.
    const auto found = std::find(_ids.begin(), _ids.end(), id);
    return found == _ids.end() ? -1 : static_cast<int>(found - _ids.begin());
}

float* Animator::Value(ParameterId id, ParameterType type)
{
    const int slot = SlotOf(id);
    if (slot < 0 || _controller->Parameters[static_cast<std::size_t>(slot)].Type != type) {
        Log::Warning("Animator on \"" + GetGameObject().GetName() + "\" has no such parameter \"" +
                     id.Name() + "\"");
        return nullptr;
    }
    return &_values[static_cast<std::size_t>(slot)];
}

float Animator::ValueOf(ParameterId id, ParameterType type) const
{
    const int slot = SlotOf(id);
    return slot >= 0 && _controller->Parameters[static_cast<std::size_t>(slot)].Type == type
               ? _values[static_cast<std::size_t>(slot)]
               : 0.0f;
}

void Animator::SetBool(ParameterId id, bool value)
{
    if (float* slot = Value(id, ParameterType::Bool)) {
        *slot = value ? 1.0f : 0.0f;
    }
}

void Animator::SetFloat(ParameterId id, float value)
{
    if (float* slot = Value(id, ParameterType::Float)) {
        *slot = value;
    }
}

void Animator::SetInteger(ParameterId id, int value)
{
    if (float* slot = Value(id, ParameterType::Int)) {
        *slot = static_cast<float>(value);
    }
}

void Animator::SetTrigger(ParameterId id)
{
    if (float* slot = Value(id, ParameterType::Trigger)) {
        *slot = 1.0f;
    }
}

void Animator::ResetTrigger(ParameterId id)
{
    if (float* slot = Value(id, ParameterType::Trigger)) {
        *slot = 0.0f;
    }
}

bool Animator::GetBool(ParameterId id) const
{
    return ValueOf(id, ParameterType::Bool) != 0.0f;
}

float Animator::GetFloat(ParameterId id) const
{
    return ValueOf(id, ParameterType::Float);
}

int Animator::GetInteger(ParameterId id) const
{
    return static_cast<int>(ValueOf(id, ParameterType::Int));
}

void Animator::Play(std::string_view state)
{
    const AnimatorStateInfo* info = _controller->FindState(state);
    if (info == nullptr) {
        Log::Warning("Animator on \"" + GetGameObject().GetName() + "\" has no state \"" +
                     std::string(state) + "\"");
        return;
    }
    Enter(*info);
}

bool Animator::Holds(const AnimatorCondition& condition, int slot) const
{
    if (slot < 0) {
        return false;
    }
    const float value = _values[static_cast<std::size_t>(slot)];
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

bool Animator::CanTake(const Route& route) const
{
    const AnimatorTransition& transition = *route.Transition;
    if (route.FromAnyState ? route.To == _current : route.From != _current) {
        return false;
    }
    // Without conditions or exit time a transition would fire every frame; it never fires.
    if (transition.Conditions.empty() && !transition.HasExitTime) {
        return false;
    }
    if (transition.HasExitTime && _normalizedTime < transition.ExitTime) {
        return false;
    }
    for (std::size_t c = 0; c < transition.Conditions.size(); ++c) {
        if (!Holds(transition.Conditions[c], route.Slots[c])) {
            return false;
        }
    }
    return route.To != nullptr;
}

void Animator::Take(const Route& route)
{
    for (const int slot : route.Slots) {
        if (slot >= 0 &&
            _controller->Parameters[static_cast<std::size_t>(slot)].Type == ParameterType::Trigger) {
            _values[static_cast<std::size_t>(slot)] = 0.0f;
        }
    }
    Enter(*route.To);
}

void Animator::Enter(const AnimatorStateInfo& state)
{
    _current = &state;
    _state = state.Name;
    _normalizedTime = 0.0f;
    StateEntered.Raise(_state);
}

void Animator::LateUpdate()
{
    if (_current == nullptr) {
        return;
    }
    const float delta = UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float length = _current->Length > 0.0f ? _current->Length : 1e-3f;
    _normalizedTime += delta * _current->Speed * Speed / length;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Route& route : _routes) {
            // Any-state transitions first, then the current state's own.
            if (route.FromAnyState == (pass == 0) && CanTake(route)) {
                Take(route);
                return;
            }
        }
    }
}

} // namespace engine::anim
