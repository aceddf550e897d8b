#pragma once

// Steps frames of a fixed length back to back: headless runs and tests.

#include "engine/core/FrameDriver.hpp"

namespace engine {

class NullFrameDriver final : public FrameDriver
{
public:
    explicit NullFrameDriver(float frameSeconds = 1.0f / 60.0f, bool fastForward = false)
        : _frameSeconds(frameSeconds), _fastForward(fastForward)
    {}
    // Frames left out by fast-forward count as run, so a frame limit is the same span of time.
    std::int64_t Run(Engine& engine, const RunLimits& limits) override;

private:
    // Bounds one jump to a minute of frames, so that a wait on a stopped clock costs
    // little per frame run.
    static constexpr std::int64_t MAX_SKIP = 60 * 60;

    float _frameSeconds;
    // Jumps over frames in which only time passes (see Engine::SkipIdleFrames).
    bool _fastForward;
};

} // namespace engine
