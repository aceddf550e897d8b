#pragma once

// Steps the engine's frames. The null driver steps a fixed delta as fast as the
// machine allows; the real driver follows the clock and the target frame rate.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Engine;

struct RunLimits
{
    // Stop after this many frames; 0 runs until the engine is asked to quit.
    std::int64_t MaxFrames = 0;
};

class FrameDriver
{
public:
    virtual ~FrameDriver() = default;
    // Runs frames until the limit or a quit request; gives the number of frames run.
    virtual std::int64_t Run(Engine& engine, const RunLimits& limits) = 0;
};

// Builds a driver: "null" steps fixed frames as fast as possible, "realtime" follows the
// clock at the target frame rate; others are logged and fall back to null. Fast-forward
// lets the null driver jump over frames in which only time passes; the real one ignores it.
std::unique_ptr<FrameDriver> CreateFrameDriver(std::string_view kind, bool fastForward = false);

} // namespace engine
