#pragma once

// UTF-8 helpers for layout: decoding code points and telling which ones take no
// width of their own (Thai vowel and tone marks, the zero-width space).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

class Utf8
{
public:
    static constexpr char32_t ZERO_WIDTH_SPACE = 0x200B;

    // Decodes the code point at offset and advances it; a bad byte reads as U+FFFD.
    static char32_t Next(std::string_view text, std::size_t& offset);
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points.
    static std::size_t Length(std::string_view text);
    // True for marks drawn over or under the previous letter.
    static bool IsCombining(char32_t codePoint);
    static bool IsThai(char32_t codePoint) { return codePoint >= 0x0E00 && codePoint <= 0x0E7F; }
};

} // namespace engine::text
