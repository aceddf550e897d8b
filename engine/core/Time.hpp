#pragma once

// The engine's clocks. Scaled time follows the time scale (the battle speed-up
// doubles it); unscaled time follows the frames as they are stepped. Nothing in
// the game reads the wall clock: the frame driver decides how long a frame is.
// Each engine owns its clocks; Time reads those of the current engine.

#include <cstdint>

namespace engine {

enum class Clock
{
    Scaled,
    Unscaled
};

// The clocks of one engine.
struct TimeState
{
    float DeltaTime = 0.0f;
    float UnscaledDeltaTime = 0.0f;
    double Time = 0.0;
    double UnscaledTime = 0.0;
    float TimeScale = 1.0f;
    std::int64_t FrameCount = 0;
    int TargetFrameRate = 60;
    bool InEndOfFrame = false;

    double Now(Clock clock) const { return clock == Clock::Scaled ? Time : UnscaledTime; }
    float Delta(Clock clock) const { return clock == Clock::Scaled ? DeltaTime : UnscaledDeltaTime; }
    // Moves both clocks on by one frame of the given real length.
    void Step(float unscaledDelta);
};

class Time
{
public:
    // Seconds of scaled time in the current frame.
    static float DeltaTime() { return State().DeltaTime; }
    // Seconds of real frame time in the current frame.
    static float UnscaledDeltaTime() { return State().UnscaledDeltaTime; }
    // Scaled seconds since the engine started.
    static double TimeSinceStart() { return State().Time; }
    // Unscaled seconds since the engine started.
    static double UnscaledTime() { return State().UnscaledTime; }
    // The total of one clock.
    static double Now(Clock clock) { return State().Now(clock); }
    // The delta of one clock.
    static float Delta(Clock clock) { return State().Delta(clock); }
    static float TimeScale() { return State().TimeScale; }
    // Negative scales are treated as 0.
    static void SetTimeScale(float scale) { State().TimeScale = scale < 0.0f ? 0.0f : scale; }
    // Frames begun since the engine started; the first frame is 1.
    static std::int64_t FrameCount() { return State().FrameCount; }
    // Frames per second the real driver aims for; 0 or less means as fast as possible.
    static int TargetFrameRate() { return State().TargetFrameRate; }
    static void SetTargetFrameRate(int rate) { State().TargetFrameRate = rate; }
    // True while the frame's end-of-frame stage runs.
    static bool InEndOfFrame() { return State().InEndOfFrame; }

    // Starts a new frame of the given real length. Called by the engine's frame loop.
    static void BeginFrame(float unscaledDelta);
    static void SetInEndOfFrame(bool value) { State().InEndOfFrame = value; }
    // Makes these clocks the ones Time reads (null: the clocks used outside any engine).
    static void SetActive(TimeState* state) { _active = state; }
    // The clocks Time reads.
    static const TimeState& Current() { return State(); }

private:
    static TimeState& State();

    static inline TimeState* _active = nullptr;
};

} // namespace engine
