#pragma once

// Measures text with the fonts the SDL backend draws with. Sizes from 4 to 256 are
// measured at their own pixel size; others (world-space text) are measured at 32
// pixels and scaled.

#include "engine/text/TextMeasurer.hpp"
#include "engine/text/sdl/TtfFonts.hpp"

#include <string>

namespace engine::text {

class TtfTextMeasurer final : public TextMeasurer
{
public:
    TtfTextMeasurer(TtfFonts& fonts, std::string locale) : _fonts(fonts), _locale(std::move(locale)) {}

    float Width(std::string_view utf8, const TextStyle& style) override;
    float LineHeight(float fontSize) override;

private:
    TtfFonts& _fonts;
    std::string _locale;
};

} // namespace engine::text
