#include "engine/core/Time.hpp"

namespace engine {

TimeState& Time::State()
{
    static TimeState outsideAnyEngine;
    return _active != nullptr ? *_active : outsideAnyEngine;
}

void TimeState::Step(float unscaledDelta)
{
    if (unscaledDelta < 0.0f) {
        unscaledDelta = 0.0f;
    }
    UnscaledDeltaTime = unscaledDelta;
    DeltaTime = unscaledDelta * TimeScale;
    UnscaledTime += unscaledDelta;
    Time += DeltaTime;
    ++FrameCount;
}

void Time::BeginFrame(float unscaledDelta)
{
    State().Step(unscaledDelta);
}

} // namespace engine
