#pragma once

// The opened SDL_ttf fonts: one per face file and pixel size, opened on first use,
// with HarfBuzz shaping set to the Thai script for the Thai faces. It also picks,
// for a piece of text, the first face of the locale's list that has its letters.

#include "engine/text/FontLibrary.hpp"

#include <SDL_ttf.h>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine::text {

class TtfFonts
{
public:
    TtfFonts();
    ~TtfFonts();
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    bool IsReady() const { return _ready && !_library.Faces().empty(); }
    // The face to draw a piece of text with, or null when no font is installed.
    const FontFace* FaceFor(std::string_view utf8, std::string_view locale);
    // The font for a face, weight, slant and pixel size; null when it cannot be opened.
    TTF_Font* Get(const FontFace& face, bool bold, bool italic, int pixels);

private:
    bool _ready = false;
    FontLibrary _library;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

} // namespace engine::text
