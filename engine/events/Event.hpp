#pragma once

// A plain event: listeners subscribe with a callback and get a token back.
// Raising works on a snapshot, so listeners may subscribe, unsubscribe or
// destroy things while the event is being raised: a listener removed before
// its turn is skipped, one added during the raise waits for the next raise.

#include "engine/events/Subscription.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event
{
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() { Clear(); }

    // Adds a listener; it stays subscribed while the returned token lives.
    [[nodiscard]] Subscription Subscribe(Callback callback)
    {
        Purge();
        auto slot = std::make_shared<Slot>();
        slot->Function = std::move(callback);
        _slots.push_back(slot);
        return Subscription(slot);
    }

    // Calls every listener subscribed when the raise began and still subscribed.
    void Raise(Args... args) const
    {
        const std::vector<std::shared_ptr<Slot>> snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (slot->Alive) {
                slot->Function(args...);
            }
        }
    }

    int ListenerCount() const
    {
        return static_cast<int>(
            std::count_if(_slots.begin(), _slots.end(), [](const auto& s) { return s->Alive; }));
    }

    // Unsubscribes every listener.
    void Clear()
    {
        for (auto& slot : _slots) {
            slot->Alive = false;
        }
        _slots.clear();
    }

private:
    struct Slot : detail::SlotBase
    {
        Callback Function;
    };

    void Purge()
    {
        std::erase_if(_slots, [](const auto& slot) { return !slot->Alive; });
    }

    std::vector<std::shared_ptr<Slot>> _slots;
};

} // namespace engine
