#include "engine/core/Time.hpp"

namespace engine {

void Time::BeginFrame(float unscaledDelta)
{
    if (unscaledDelta < 0.0f) {
        unscaledDelta = 0.0f;
    }
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset()
{
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _timeScale = 1.0f;
    _frameCount = 0;
    _targetFrameRate = 60;
    _inEndOfFrame = false;
}

} // namespace engine
