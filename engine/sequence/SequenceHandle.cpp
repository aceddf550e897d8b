#include "engine/sequence/SequenceHandle.hpp"

#include "engine/sequence/SequenceRunner.hpp"
#include "engine/sequence/SequenceScheduler.hpp"

namespace engine {

bool SequenceHandle::IsRunning() const
{
    auto runner = _runner.lock();
    return runner && !runner->Finished && !runner->Stopped;
}

void SequenceHandle::Stop()
{
    if (auto runner = _runner.lock()) {
        SequenceScheduler::StopRunner(*runner);
    }
}

std::string SequenceHandle::WaitingFor() const
{
    auto runner = _runner.lock();
    return runner ? runner->Describe() : std::string();
}

} // namespace engine
