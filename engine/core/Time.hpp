#pragma once

// The engine's clocks. Scaled time follows the time scale (the battle speed-up
// doubles it); unscaled time follows the frames as they are stepped. Nothing in
// the game reads the wall clock: the frame driver decides how long a frame is.

#include <cstdint>

namespace engine {

enum class Clock
{
    Scaled,
    Unscaled
};

class Time
{
public:
    // Seconds of scaled time in the current frame.
    static float DeltaTime() { return _deltaTime; }
    // Seconds of real frame time in the current frame.
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    // Scaled seconds since the engine started.
    static double TimeSinceStart() { return _time; }
    // Unscaled seconds since the engine started.
    static double UnscaledTime() { return _unscaledTime; }
    // The total of one clock.
    static double Now(Clock clock) { return clock == Clock::Scaled ? _time : _unscaledTime; }
    // The delta of one clock.
    static float Delta(Clock clock) { return clock == Clock::Scaled ? _deltaTime : _unscaledDeltaTime; }
    static float TimeScale() { return _timeScale; }
    // Negative scales are treated as 0.
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // Frames begun since the engine started; the first frame is 1.
    static std::int64_t FrameCount() { return _frameCount; }
    // Frames per second the real driver aims for; 0 or less means as fast as possible.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }
    // True while the frame's end-of-frame stage runs.
    static bool InEndOfFrame() { return _inEndOfFrame; }

    // Starts a new frame of the given real length. Called by the engine's frame loop.
    static void BeginFrame(float unscaledDelta);
    static void SetInEndOfFrame(bool value) { _inEndOfFrame = value; }
    // Puts every clock back to its start state.
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _timeScale = 1.0f;
    static inline std::int64_t _frameCount = 0;
    static inline int _targetFrameRate = 60;
    static inline bool _inEndOfFrame = false;
};

} // namespace engine
