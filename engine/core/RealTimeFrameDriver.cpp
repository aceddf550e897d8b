#include "engine/core/RealTimeFrameDriver.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <thread>

namespace engine {

RealTimeFrameDriver::RealTimeFrameDriver(WaitUntil waitUntil) : _waitUntil(std::move(waitUntil))
{
    if (!_waitUntil) {
        _waitUntil = [](WallClock::time_point until) { std::this_thread::sleep_until(until); };
    }
}

std::int64_t RealTimeFrameDriver::Run(Engine& engine, const RunLimits& limits)
{
    std::int64_t frames = 0;
    WallClock::time_point last = WallClock::now();
    WallClock::time_point nextFrame = last;
    while (!engine.IsQuitRequested() && (limits.MaxFrames <= 0 || frames < limits.MaxFrames)) {
        const WallClock::time_point now = WallClock::now();
        const float delta = std::min(std::chrono::duration<float>(now - last).count(), MAX_FRAME_SECONDS);
        last = now;
        engine.RunFrame(delta);
        ++frames;

        const int rate = Time::TargetFrameRate();
        // After the last frame there is nothing to pace, so the run ends at once.
        const bool done = engine.IsQuitRequested() || (limits.MaxFrames > 0 && frames >= limits.MaxFrames);
        if (rate <= 0 || done) {
            continue;
        }
        const auto period =
            std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(1.0 / rate));
        nextFrame += period;
        const WallClock::time_point after = WallClock::now();
        if (nextFrame < after - period) {
            nextFrame = after; // too far behind to catch up: start the pace again from now
        }
        _waitUntil(nextFrame);
    }
    return frames;
}

} // namespace engine
