#pragma once

// Steps frames by the real time that passed, and waits between frames so that
// the game runs at Time::TargetFrameRate (as fast as possible when it is 0 or
// less). A long stall (a debugger break, a slow load) is cut to MAX_FRAME_SECONDS
// so that the game does not jump ahead.

#include "engine/core/FrameDriver.hpp"

#include <chrono>
#include <functional>

namespace engine {

class RealTimeFrameDriver final : public FrameDriver
{
public:
    using WallClock = std::chrono::steady_clock;
    // Waits until the next frame is due; empty sleeps the thread.
    using WaitUntil = std::function<void(WallClock::time_point)>;

    static constexpr float MAX_FRAME_SECONDS = 0.25f;

    explicit RealTimeFrameDriver(WaitUntil waitUntil = {});
    std::int64_t Run(Engine& engine, const RunLimits& limits) override;

private:
    WaitUntil _waitUntil;
};

} // namespace engine
