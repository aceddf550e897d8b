/*
 * Chooses the input backend by name and returns the null one when the name is unknown or SDL is
 * not ready.
 */
#include "engine/core/Log.hpp"
#include "engine/input/InputBackend.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/input/sdl/SdlInputBackend.hpp"

namespace engine::input {

std::unique_ptr<InputBackend> CreateInputBackend(std::string_view backend)
{
    if (backend == "sdl") {
        auto sdl = std::make_unique<SdlInputBackend>();
        // Readiness is known only after construction; a backend that is not ready is destroyed on
        // leaving this block.
        if (sdl->IsReady()) {
            return sdl;
        }
        Log::Warning("SDL input is not available; using the null input backend");
    } else if (backend != "null") {
        Log::Warning("Unknown input backend \"" + std::string(backend) + "\"; using the null backend");
    }
    return std::make_unique<NullInputBackend>();
}

} // namespace engine::input
