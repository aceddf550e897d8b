#pragma once

// Reads back what a software SDL renderer drew, through a saved screenshot.

#include "engine/render/sdl/SdlRenderer.hpp"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace test {

// The software renderer drawing into memory, with no window.
inline engine::render::RendererOptions Offscreen(engine::Vector2 size)
{
    engine::render::RendererOptions options;
    options.Backend = "sdl";
    options.Offscreen = true;
    options.ScreenSize = size;
    return options;
}

// The frame being built, one ARGB value a pixel, rows from the top.
inline std::vector<Uint32> ReadFrame(engine::render::SdlRenderer& renderer, const std::filesystem::path& shot)
{
    EXPECT_TRUE(renderer.SaveScreenshot(shot));
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    SDL_Surface* pixels = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    EXPECT_NE(pixels, nullptr);
    std::vector<Uint32> result;
    for (int y = 0; pixels != nullptr && y < pixels->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        result.insert(result.end(), row, row + pixels->w);
    }
    SDL_FreeSurface(pixels);
    return result;
}

// How many pixels two frames of the given pixel count differ in; all of them when a frame is missing.
inline std::size_t DifferentPixels(const std::vector<Uint32>& a, const std::vector<Uint32>& b,
                                   std::size_t count)
{
    if (a.size() != count || b.size() != count) {
        ADD_FAILURE() << "frames of " << a.size() << " and " << b.size() << " pixels, not " << count;
        return count;
    }
    std::size_t different = 0;
    for (std::size_t i = 0; i < count; ++i) {
        different += a[i] != b[i] ? 1 : 0;
    }
    return different;
}

} // namespace test
