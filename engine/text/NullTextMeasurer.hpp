#pragma once

// A text measurer without fonts: every letter is half the font size wide (a bold
// one a tenth wider), marks and the zero-width space take no width, and lines are
// 1.2 font sizes apart. Headless layouts come out the same on every machine.

#include "engine/text/TextMeasurer.hpp"

namespace engine::text {

class NullTextMeasurer final : public TextMeasurer
{
public:
    float Width(std::string_view utf8, const TextStyle& style) override;
    float LineHeight(float fontSize) override { return fontSize * 1.2f; }
};

} // namespace engine::text
