#include "engine/core/null/NullFrameDriver.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

std::int64_t NullFrameDriver::Run(Engine& engine, const RunLimits& limits)
{
    std::int64_t frames = 0;
    while (!engine.IsQuitRequested() && (limits.MaxFrames <= 0 || frames < limits.MaxFrames)) {
        engine.RunFrame(_frameSeconds);
        ++frames;
    }
    return frames;
}

} // namespace engine
