#pragma once

// Runs every sequence: starts them (to their first wait at once), resumes those
// whose wait is over once per frame, and stops those whose owner has gone or
// whose owner's object was deactivated.

#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "engine/sequence/SequenceRunner.hpp"

#include <memory>
#include <vector>

namespace engine {

class Component;

class SequenceScheduler
{
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Starts a sequence owned by a component; it dies with the component.
    SequenceHandle Start(Component& owner, Sequence sequence);
    // Starts a sequence that belongs to no component.
    SequenceHandle Start(Sequence sequence);
    // Stops one sequence.
    void Stop(const SequenceHandle& handle);
    // Stops every sequence the component owns.
    void StopAll(const Component& owner);
    // Stops every sequence.
    void StopEverything();

    // The frame's sequence stage.
    void Tick();
    // The frame's end-of-frame stage.
    void TickEndOfFrame();

    int RunningCount() const;
    // The running sequences the component owns: a driver that plays through sequences is idle at 0.
    int RunningCount(const Component& owner) const;
    // True when no sequence would go on in a frame with these clocks and every one
    // waits on time alone, so such a frame could be left out.
    bool IsIdleAt(const TimeState& time) const;

    static void StopRunner(detail::SequenceRunner& runner);

private:
    SequenceHandle Launch(std::shared_ptr<detail::SequenceRunner> runner);
    void Resume(detail::SequenceRunner& runner);
    void RunStage(bool endOfFrame);
    void Collect();
    static bool OwnerGone(const detail::SequenceRunner& runner);
    static bool SecondsOver(const detail::SequenceRunner& runner, const TimeState& time);

    std::vector<std::shared_ptr<detail::SequenceRunner>> _runners;
    std::uint64_t _nextId = 1;
    int _stageDepth = 0;
};

} // namespace engine
