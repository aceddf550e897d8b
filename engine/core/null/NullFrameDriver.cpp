#include "engine/core/null/NullFrameDriver.hpp"

#include "engine/core/Engine.hpp"

#include <algorithm>

namespace engine {

std::int64_t NullFrameDriver::Run(Engine& engine, const RunLimits& limits)
{
    std::int64_t frames = 0;
    while (!engine.IsQuitRequested() && (limits.MaxFrames <= 0 || frames < limits.MaxFrames)) {
        if (_fastForward) {
            // Always leaves the limit's last frame to run.
            const std::int64_t room = limits.MaxFrames <= 0 ? MAX_SKIP : limits.MaxFrames - frames - 1;
            frames += engine.SkipIdleFrames(_frameSeconds, std::min(room, MAX_SKIP));
        }
        engine.RunFrame(_frameSeconds);
        ++frames;
    }
    return frames;
}

} // namespace engine
