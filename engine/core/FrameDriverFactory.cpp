#include "engine/core/FrameDriver.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RealTimeFrameDriver.hpp"
#include "engine/core/null/NullFrameDriver.hpp"

namespace engine {

std::unique_ptr<FrameDriver> CreateFrameDriver(std::string_view kind, bool fastForward)
{
    if (kind == "realtime") {
        return std::make_unique<RealTimeFrameDriver>();
    }
    if (kind != "null") {
        Log::Warning("Unknown frame driver \"" + std::string(kind) + "\"; using the null driver");
    }
    return std::make_unique<NullFrameDriver>(1.0f / 60.0f, fastForward);
}

} // namespace engine
