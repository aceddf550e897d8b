#pragma once

// A shared value that screens watch: writing a different value raises the change
// event with the old and the new value; writing the value already held raises nothing.

#include "engine/events/Event.hpp"

namespace engine {

template <class T>
class Observable
{
public:
    Observable() = default;
    explicit Observable(T initial) : _value(initial) {}

    const T& Value() const { return _value; }

    void SetValue(T value)
    {
        if (value == _value) {
            return;
        }
        const T old = _value;
        _value = value;
        OnValueChanged.Raise(old, _value);
    }

    // Raised with (old value, new value).
    Event<T, T> OnValueChanged;

private:
    T _value{};
};

using ObservableInt = Observable<int>;
using ObservableFloat = Observable<float>;

} // namespace engine
