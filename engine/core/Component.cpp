#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/sequence/SequenceScheduler.hpp"

namespace engine {

Component::~Component()
{
    if (_registered && Engine::HasCurrent()) {
        Engine::Current().Unregister(*this);
    }
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (Engine::HasCurrent()) {
        Engine::Current().RefreshComponent(*this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence)
{
    return Engine::Current().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle)
{
    handle.Stop();
    handle = SequenceHandle();
}

void Component::StopAllSequences()
{
    Engine::Current().Sequences().StopAll(*this);
}

} // namespace engine
