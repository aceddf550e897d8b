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
#include <string_view>
#include <type_traits>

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

    // The name of the coroutine that made a sequence, for its log lines. The
    // default argument is read where the compiler builds the promise, which is
    // inside the coroutine itself.
    struct Name
    {
        explicit Name(const char* value = __builtin_FUNCTION()) : Value(value) {}
        const char* Value;
    };

    struct promise_type
    {
        explicit promise_type(Name name = Name()) : SequenceName(name.Value) {}

        const char* SequenceName;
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

namespace detail {
// Hands a condition to the runner of the sequence that waits for it.
void AwaitCondition(Sequence::Handle handle, std::function<bool()> condition, std::string_view description);
} // namespace detail

// What WaitUntil accepts: a temporary callable only when it has nothing to
// destroy. GCC 12 builds a lambda or aggregate temporary inside a co_await with
// its members in a second place and destroys both, so a condition that owns
// something (a shared_ptr, a string) must be a named variable; it is copied.
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, F&> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<F>);

// The awaiter WaitUntil gives back. It holds the condition by reference or as a
// trivially destructible value, so no compiler has anything of it to destroy.
template <class F>
class ConditionAwaiter
{
public:
    ConditionAwaiter(F&& condition, std::string_view description)
        : _condition(std::forward<F>(condition)), _description(description)
    {}

    bool await_ready() { return _condition(); }
    // The description still lives here: its temporary ends with the co_await expression.
    void await_suspend(Sequence::Handle handle) { detail::AwaitCondition(handle, _condition, _description); }
    void await_resume() const noexcept {}

private:
    F _condition;
    std::string_view _description;
};

// Goes on at once when the condition holds, else checks it once per frame.
template <WaitCondition F>
ConditionAwaiter<F> WaitUntil(F&& condition, std::string_view description = "a condition")
{
    static_assert(std::is_trivially_destructible_v<ConditionAwaiter<F>>);
    return ConditionAwaiter<F>(std::forward<F>(condition), description);
}

static_assert(std::is_trivially_destructible_v<WaitSeconds> && std::is_trivially_destructible_v<NextFrame> &&
              std::is_trivially_destructible_v<EndOfFrame>);

} // namespace engine
