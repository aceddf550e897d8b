#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/null/NullRenderer.hpp"

namespace engine::render {

std::unique_ptr<Renderer> CreateRenderer(std::string_view backend, Vector2 screenSize)
{
    if (backend != "null") {
        Log::Warning("Unknown renderer \"" + std::string(backend) + "\"; using the null renderer");
    }
    return std::make_unique<NullRenderer>(screenSize);
}

} // namespace engine::render
