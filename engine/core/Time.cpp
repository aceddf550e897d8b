#include "engine/core/Time.hpp"

namespace engine {

TimeState& Time::State()
{
    static TimeState outsideAnyEngine;
    return _active != nullptr ? *_active : outsideAnyEngine;
}

void Time::BeginFrame(float unscaledDelta)
{
    TimeState& state = State();
    if (unscaledDelta < 0.0f) {
        unscaledDelta = 0.0f;
    }
    state.UnscaledDeltaTime = unscaledDelta;
    state.DeltaTime = unscaledDelta * state.TimeScale;
    state.UnscaledTime += unscaledDelta;
    state.Time += state.DeltaTime;
    ++state.FrameCount;
}

} // namespace engine
