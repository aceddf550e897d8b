#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"

namespace engine::render {

std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options)
{
    if (options.Backend == "sdl") {
        auto sdl = std::make_unique<SdlRenderer>(options);
        if (sdl->IsOpen()) {
            return sdl;
        }
        Log::Error("The SDL renderer could not start; using the null renderer");
    } else if (options.Backend != "null") {
        Log::Warning("Unknown renderer \"" + options.Backend + "\"; using the null renderer");
    }
    return std::make_unique<NullRenderer>(options.ScreenSize);
}

} // namespace engine::render
