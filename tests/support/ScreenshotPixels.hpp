#pragma once

// Reading and comparing pixels of a saved screenshot, for the programs that check
// what the SDL renderer really drew.

#include <SDL.h>
#include <cstdlib>

namespace test {

struct Pixel
{
    int r, g, b;
};

// The pixel at x and a row counted from the top of the picture.
inline Pixel ReadPixel(SDL_Surface* surface, int x, int top)
{
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + top * surface->pitch;
    const Uint32 value = *reinterpret_cast<const Uint32*>(row + x * surface->format->BytesPerPixel);
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

// True when every channel differs by at most the tolerance.
inline bool NearPixel(Pixel p, Pixel q, int tolerance)
{
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

} // namespace test
