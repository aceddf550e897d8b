#pragma once

// A subscription token: the listener stays subscribed while the token lives.
// Dropping or resetting the token unsubscribes; a token may outlive its event.

#include <memory>

namespace engine {

namespace detail {
struct SlotBase
{
    bool Alive = true;
};
} // namespace detail

class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::SlotBase> slot) : _slot(std::move(slot)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : _slot(std::move(other._slot)) { other._slot.reset(); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _slot = std::move(other._slot);
            other._slot.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unsubscribes now.
    void Reset()
    {
        if (auto slot = _slot.lock()) {
            slot->Alive = false;
        }
        _slot.reset();
    }
    // True while the listener is still subscribed to a living event.
    bool IsActive() const
    {
        auto slot = _slot.lock();
        return slot && slot->Alive;
    }

private:
    std::weak_ptr<detail::SlotBase> _slot;
};

} // namespace engine
