#include "engine/text/sdl/TtfTextMeasurer.hpp"

#include "engine/text/NullTextMeasurer.hpp"

#include <cmath>

namespace engine::text {
namespace {

constexpr int REFERENCE_PIXELS = 32;

// The pixel size to measure at and the factor from it back to the asked size.
std::pair<int, float> MeasureSize(float fontSize)
{
    if (fontSize >= 4.0f && fontSize <= 256.0f) {
        const int pixels = static_cast<int>(std::lround(fontSize));
        return {pixels, fontSize / static_cast<float>(pixels)};
    }
    return {REFERENCE_PIXELS, fontSize / static_cast<float>(REFERENCE_PIXELS)};
}

} // namespace

float TtfTextMeasurer::Width(std::string_view utf8, const TextStyle& style)
{
    const FontFace* face = _fonts.FaceFor(utf8, _locale);
    const auto [pixels, factor] = MeasureSize(style.FontSize);
    TTF_Font* font = face ? _fonts.Get(*face, style.Bold, style.Italic, pixels) : nullptr;
    int width = 0;
    const std::string text(utf8);
    if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) {
        return NullTextMeasurer().Width(utf8, style);
    }
    return static_cast<float>(width) * factor;
}

float TtfTextMeasurer::LineHeight(float fontSize)
{
    const FontFace* face = _fonts.FaceFor("A", _locale);
    const auto [pixels, factor] = MeasureSize(fontSize);
    TTF_Font* font = face ? _fonts.Get(*face, false, false, pixels) : nullptr;
    return font ? static_cast<float>(TTF_FontLineSkip(font)) * factor : fontSize * 1.2f;
}

} // namespace engine::text
