#pragma once

// Measures text for layout. The SDL backend measures with the real fonts; the
// null measurer gives fixed, predictable widths so layouts are testable headless.

#include "engine/text/TextStyle.hpp"

#include <string_view>

namespace engine::text {

class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    // The advance width of a UTF-8 string in the style, in the same units as the font size.
    virtual float Width(std::string_view utf8, const TextStyle& style) = 0;
    // The distance between two baselines for a font size.
    virtual float LineHeight(float fontSize) = 0;
};

} // namespace engine::text
