#pragma once

// Internal state of one running sequence: its root coroutine, the innermost
// frame that is waiting, and what it waits for.

#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
}

namespace engine::detail {

enum class WaitKind
{
    None,
    Seconds,
    NextFrame,
    EndOfFrame,
    Condition
};

struct SequenceRunner
{
    std::uint64_t Id = 0;
    // The coroutine that was started, for log lines.
    const char* Name = "";
    Ref<Component> Owner;
    bool HasOwner = false;
    Sequence Root;
    Sequence::Handle Leaf;

    WaitKind Wait = WaitKind::None;
    Clock WaitClock = Clock::Scaled;
    double WaitUntilTime = 0.0;
    std::int64_t WaitFrame = 0;
    std::function<bool()> Condition;
    std::string ConditionDescription;

    bool Finished = false;
    bool Stopped = false;
    bool Resuming = false;

    // What the sequence is waiting for, for logs and debugging.
    std::string Describe() const;
};

} // namespace engine::detail
