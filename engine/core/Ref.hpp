#pragma once

// A weak reference to an engine object. It reads as null once the target has
// been destroyed; dereferencing a null or dead reference throws
// MissingObjectError instead of touching freed memory.

#include "engine/core/MissingObjectError.hpp"
#include "engine/core/Object.hpp"

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _life(other.LifeRecord()), _target(other.Unchecked())
    {}

    void Reset(T* target = nullptr)
    {
        _target = target;
        _life = target ? static_cast<const Object*>(target)->LifeRecord() : nullptr;
    }

    // The target, or null when it is gone.
    T* Get() const { return IsAlive() ? _target : nullptr; }
    bool IsAlive() const { return _target != nullptr && _life && _life->Alive; }
    explicit operator bool() const { return IsAlive(); }

    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    // Two references are equal when they were set to the same object.
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return static_cast<const void*>(_target) == static_cast<const void*>(other.Unchecked());
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    bool operator==(const T* other) const { return Get() == other; }

    // The stored pointer without a life check: for identity only, never dereference it.
    T* Unchecked() const { return _target; }
    const std::shared_ptr<const detail::Life>& LifeRecord() const { return _life; }

    template <class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* Checked() const
    {
        if (_target == nullptr) {
            throw MissingObjectError("the reference was never set");
        }
        if (!_life || !_life->Alive) {
            throw MissingObjectError("the referenced object has been destroyed");
        }
        return _target;
    }

    std::shared_ptr<const detail::Life> _life;
    T* _target = nullptr;
};

} // namespace engine
