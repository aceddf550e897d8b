/*
 * Reads and writes UTF-8 one code point at a time. Next is the base for walking a string: the
 * caller keeps a byte offset, and each call moves it past what was read. Length is built on it and
 * so counts broken sequences the same way.
 */
#include "engine/text/Utf8.hpp"

namespace engine::text {

// The offset must be below the text's size. It moves by at least one byte per call, even on bad
// input, so loops over a string end.
char32_t Utf8::Next(std::string_view text, std::size_t& offset)
{
    const auto lead = static_cast<unsigned char>(text[offset++]);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // A stray continuation byte, or one that cannot start a sequence, yields the replacement
        // character.
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence is not consumed, so the next call reads it as a new
        // start.
        if (offset >= text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each further byte adds six bits: E0 B8 81 goes from 0 to 0x38 and then to 0x0E01.
        value = (value << 6) | (static_cast<unsigned char>(text[offset++]) & 0x3F);
    }
    return value;
}

// Picks the shortest form for the value: 0xE9 becomes the two bytes C3 A9.
void Utf8::Append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Counts code points, not visible letters, so a Thai consonant with a tone mark is two.
std::size_t Utf8::Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        Next(text, i);
        ++count;
    }
    return count;
}

// Covers Thai vowels and marks set above or below a consonant and the general combining accents.
// The zero-width space is included because it takes no width either.
bool Utf8::IsCombining(char32_t c)
{
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           c == ZERO_WIDTH_SPACE || (c >= 0x0300 && c <= 0x036F);
}

} // namespace engine::text
