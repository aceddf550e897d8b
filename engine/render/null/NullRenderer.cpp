/*
 * Answers a screenshot request with a warning and false, since there are no pixels to save.
 */
#include "engine/render/null/NullRenderer.hpp"

#include "engine/core/Log.hpp"

namespace engine::render {

bool NullRenderer::SaveScreenshot(const std::filesystem::path& file)
{
    Log::Warning("The null renderer draws no pixels; no screenshot written to " + file.string());
    return false;
}

} // namespace engine::render
