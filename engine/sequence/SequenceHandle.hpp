#pragma once

// A weak handle to a running sequence, given back when one is started.
// It can stop the sequence and ask what it waits for; it never keeps it alive.

#include <memory>
#include <string>

namespace engine {

namespace detail {
struct SequenceRunner;
}

class SequenceHandle
{
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceRunner> runner) : _runner(std::move(runner)) {}

    // True while the sequence has neither finished nor been stopped.
    bool IsRunning() const;
    // Stops the sequence; its pending code never runs, its locals are destroyed.
    void Stop();
    // What the sequence waits for ("" when it is not running).
    std::string WaitingFor() const;

    bool operator==(const SequenceHandle& other) const
    {
        return !_runner.owner_before(other._runner) && !other._runner.owner_before(_runner);
    }

private:
    std::weak_ptr<detail::SequenceRunner> _runner;
};

} // namespace engine
