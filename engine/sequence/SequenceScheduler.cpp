#include "engine/sequence/SequenceScheduler.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {
namespace {

void Fail(detail::SequenceRunner& runner, const std::exception_ptr& error)
{
    Log::Error("The sequence \"" + std::string(runner.Name) +
               "\" stopped with an error: " + Engine::ErrorMessage(error));
    SequenceScheduler::StopRunner(runner);
}

bool ConditionHolds(detail::SequenceRunner& runner)
{
    try {
        return runner.Condition && runner.Condition();
    } catch (...) {
        // A condition reading a destroyed object throws; that sequence alone ends.
        Fail(runner, std::current_exception());
        return false;
    }
}

} // namespace

SequenceScheduler::~SequenceScheduler()
{
    StopEverything();
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence)
{
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("A sequence could not be started because the object \"" +
                     owner.GetGameObject().GetName() + "\" is inactive");
        return {};
    }
    auto runner = std::make_shared<detail::SequenceRunner>();
    runner->Owner = Ref<Component>(owner);
    runner->HasOwner = true;
    runner->Root = std::move(sequence);
    return Launch(std::move(runner));
}

SequenceHandle SequenceScheduler::Start(Sequence sequence)
{
    auto runner = std::make_shared<detail::SequenceRunner>();
    runner->Root = std::move(sequence);
    return Launch(std::move(runner));
}

SequenceHandle SequenceScheduler::Launch(std::shared_ptr<detail::SequenceRunner> runner)
{
    if (!runner->Root.IsValid() || runner->Root.IsDone()) {
        return {};
    }
    runner->Id = _nextId++;
    runner->Name = runner->Root.GetHandle().promise().SequenceName;
    runner->Root.GetHandle().promise().Runner = runner.get();
    runner->Leaf = runner->Root.GetHandle();
    _runners.push_back(runner);
    SequenceHandle handle(runner);
    Resume(*runner);
    return handle;
}

void SequenceScheduler::StopRunner(detail::SequenceRunner& runner)
{
    if (runner.Finished || runner.Stopped) {
        return;
    }
    runner.Stopped = true;
    runner.Condition = nullptr;
    // A sequence cannot be torn down while its own code runs; Resume does it afterwards.
    if (!runner.Resuming) {
        runner.Root = Sequence();
    }
}

void SequenceScheduler::Stop(const SequenceHandle& handle)
{
    SequenceHandle copy = handle;
    copy.Stop();
}

void SequenceScheduler::StopAll(const Component& owner)
{
    // Stopping runs the sequences' destructors, which may start others: walk by index.
    for (std::size_t i = 0; i < _runners.size(); ++i) {
        detail::SequenceRunner& runner = *_runners[i];
        if (runner.HasOwner && runner.Owner.Unchecked() == &owner) {
            StopRunner(runner);
        }
    }
}

void SequenceScheduler::StopEverything()
{
    for (std::size_t i = 0; i < _runners.size(); ++i) {
        StopRunner(*_runners[i]);
    }
    Collect();
}

void SequenceScheduler::Resume(detail::SequenceRunner& runner)
{
    runner.Wait = detail::WaitKind::None;
    runner.Condition = nullptr;
    runner.Resuming = true;
    runner.Leaf.resume();
    runner.Resuming = false;

    if (runner.Root.IsDone() && !runner.Stopped) {
        runner.Finished = true;
        if (auto error = runner.Root.GetHandle().promise().Error) {
            Fail(runner, error);
        }
    }
    if (runner.Stopped || runner.Finished) {
        runner.Root = Sequence();
    }
}

void SequenceScheduler::Tick()
{
    RunStage(false);
}

void SequenceScheduler::TickEndOfFrame()
{
    RunStage(true);
}

bool SequenceScheduler::OwnerGone(const detail::SequenceRunner& runner)
{
    return runner.HasOwner &&
           (!runner.Owner.IsAlive() || !runner.Owner.Unchecked()->GetGameObject().ActiveInHierarchy());
}

bool SequenceScheduler::SecondsOver(const detail::SequenceRunner& runner, const TimeState& time)
{
    return time.FrameCount > runner.WaitFrame && time.Now(runner.WaitClock) >= runner.WaitUntilTime;
}

void SequenceScheduler::RunStage(bool endOfFrame)
{
    // Sequences started during this stage already ran to their first wait, and those
    // that end stay in the list until the stage is over, so the first count holds.
    ++_stageDepth;
    const std::size_t count = _runners.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list may grow while a sequence runs, but the runner itself stays put.
        detail::SequenceRunner& runner = *_runners[i];
        if (runner.Finished || runner.Stopped) {
            continue;
        }
        if (OwnerGone(runner)) {
            StopRunner(runner);
            continue;
        }
        bool ready = false;
        switch (runner.Wait) {
        case detail::WaitKind::None:
            break;
        case detail::WaitKind::Seconds:
            ready = !endOfFrame && SecondsOver(runner, Time::Current());
            break;
        case detail::WaitKind::NextFrame:
            ready = !endOfFrame && Time::FrameCount() > runner.WaitFrame;
            break;
        case detail::WaitKind::EndOfFrame:
            ready = endOfFrame && Time::FrameCount() >= runner.WaitFrame;
            break;
        case detail::WaitKind::Condition:
            ready = !endOfFrame && ConditionHolds(runner);
            break;
        }
        if (ready) {
            Resume(runner);
        }
    }
    --_stageDepth;
    Collect();
}

bool SequenceScheduler::IsIdleAt(const TimeState& time) const
{
    return std::none_of(_runners.begin(), _runners.end(), [&time](const auto& runner) {
        if (runner->Finished || runner->Stopped) {
            return false;
        }
        return runner->Wait != detail::WaitKind::Seconds || OwnerGone(*runner) || SecondsOver(*runner, time);
    });
}

void SequenceScheduler::Collect()
{
    // A stage still walking the list removes the ended ones when it is over.
    if (_stageDepth == 0) {
        std::erase_if(_runners, [](const auto& runner) { return runner->Finished || runner->Stopped; });
    }
}

int SequenceScheduler::RunningCount() const
{
    return static_cast<int>(std::count_if(_runners.begin(), _runners.end(),
                                          [](const auto& r) { return !r->Finished && !r->Stopped; }));
}

int SequenceScheduler::RunningCount(const Component& owner) const
{
    return static_cast<int>(std::count_if(_runners.begin(), _runners.end(), [&owner](const auto& r) {
        return !r->Finished && !r->Stopped && r->HasOwner && r->Owner.Unchecked() == &owner;
    }));
}

} // namespace engine
