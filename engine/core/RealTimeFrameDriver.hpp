#pragma once

// Steps frames by the real time that passed, and waits between frames so that
// the game runs at Time::TargetFrameRate (as fast as possible when it is 0 or
// less). A long stall (a debugger break, a slow load) is cut to MAX_FRAME_SECONDS
// so that the game does not jump ahead.

#include "engine/core/FrameDriver.hpp"

namespace engine {

class RealTimeFrameDriver final : public FrameDriver
{
public:
    static constexpr float MAX_FRAME_SECONDS = 0.25f;

    std::int64_t Run(Engine& engine, const RunLimits& limits) override;
};

} // namespace engine
