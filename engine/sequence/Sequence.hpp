#pragma once

// A timed sequence: a coroutine that waits on the engine's clocks and resumes on
// later frames. A sequence is started by the scheduler (usually through
// Component::StartSequence) and may await the waits below or another sequence,
// which then runs as its child until it finishes.
//
//     engine::Sequence Flash()
//     {
//         co_await engine::WaitSeconds(0.5f, engine::Clock::Scaled);
//         co_await engine::NextFrame();
//         co_await Blink();   // a child sequence
//     }

#include "engine/core/Time.hpp"

#include <coroutine>
#include <exception>
#include <functional>
#include <string>

namespace engine {

namespace detail {
struct SequenceRunner;
}

class Sequence
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        detail::SequenceRunner* Runner = nullptr;
        Handle Parent;
        std::exception_ptr Error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

    // Awaiting a sequence runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    // Passes a child's exception on to the parent.
    void await_resume() const;

private:
    explicit Sequence(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Waits a number of seconds on the named clock (0 or less waits one frame).
struct WaitSeconds
{
    WaitSeconds(float seconds, Clock clock) : Seconds(seconds), SecondsClock(clock) {}
    float Seconds;
    Clock SecondsClock;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's sequence stage.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition holds, else checks it once per frame.
struct WaitUntil
{
    WaitUntil(std::function<bool()> condition, std::string description = "a condition")
        : Condition(std::move(condition)), Description(std::move(description))
    {}
    std::function<bool()> Condition;
    std::string Description;

    bool await_ready() const { return Condition(); }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace engine
