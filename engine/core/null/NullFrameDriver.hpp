#pragma once

// Steps frames of a fixed length back to back: headless runs and tests.

#include "engine/core/FrameDriver.hpp"

namespace engine {

class NullFrameDriver final : public FrameDriver
{
public:
    explicit NullFrameDriver(float frameSeconds = 1.0f / 60.0f) : _frameSeconds(frameSeconds) {}
    std::int64_t Run(Engine& engine, const RunLimits& limits) override;

private:
    float _frameSeconds;
};

} // namespace engine
