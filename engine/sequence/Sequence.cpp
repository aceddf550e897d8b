#include "engine/sequence/Sequence.hpp"

#include "engine/core/Log.hpp"
#include "engine/sequence/SequenceRunner.hpp"

namespace engine {
namespace {

detail::SequenceRunner& RunnerOf(Sequence::Handle handle)
{
    detail::SequenceRunner* runner = handle.promise().Runner;
    if (runner == nullptr) {
        // Only the scheduler resumes sequences, so every frame has a runner.
        Log::Error("A sequence was awaited outside the sequence scheduler");
        std::terminate();
    }
    return *runner;
}

} // namespace

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    promise_type& promise = finished.promise();
    detail::SequenceRunner* runner = promise.Runner;
    if (promise.Parent) {
        if (runner != nullptr) {
            runner->Leaf = promise.Parent;
        }
        return promise.Parent;
    }
    if (runner != nullptr) {
        runner->Finished = true;
    }
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Sequence::~Sequence()
{
    if (_handle) {
        _handle.destroy();
    }
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent)
{
    detail::SequenceRunner& runner = RunnerOf(parent);
    promise_type& child = _handle.promise();
    child.Runner = &runner;
    child.Parent = parent;
    runner.Leaf = _handle;
    runner.Wait = detail::WaitKind::None;
    return _handle;
}

void Sequence::await_resume() const
{
    if (_handle && _handle.promise().Error) {
        std::rethrow_exception(_handle.promise().Error);
    }
}

void WaitSeconds::await_suspend(Sequence::Handle handle) const
{
    detail::SequenceRunner& runner = RunnerOf(handle);
    runner.Wait = detail::WaitKind::Seconds;
    runner.WaitClock = SecondsClock;
    runner.WaitUntilTime = Time::Now(SecondsClock) + static_cast<double>(Seconds);
    runner.WaitFrame = Time::FrameCount();
}

void NextFrame::await_suspend(Sequence::Handle handle) const
{
    detail::SequenceRunner& runner = RunnerOf(handle);
    runner.Wait = detail::WaitKind::NextFrame;
    runner.WaitFrame = Time::FrameCount();
}

void EndOfFrame::await_suspend(Sequence::Handle handle) const
{
    detail::SequenceRunner& runner = RunnerOf(handle);
    runner.Wait = detail::WaitKind::EndOfFrame;
    // Asked for during the end-of-frame stage itself, it means the next frame's end.
    runner.WaitFrame = Time::InEndOfFrame() ? Time::FrameCount() + 1 : Time::FrameCount();
}

void detail::AwaitCondition(Sequence::Handle handle, std::function<bool()> condition,
                            std::string_view description)
{
    detail::SequenceRunner& runner = RunnerOf(handle);
    runner.Wait = detail::WaitKind::Condition;
    runner.Condition = std::move(condition);
    runner.ConditionDescription = description;
}

} // namespace engine
