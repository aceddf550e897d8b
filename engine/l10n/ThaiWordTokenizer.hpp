#pragma once

// Splits text into words for line breaking. Runs of Thai letters are cut by longest
// dictionary match; a Thai stretch that no dictionary word starts is kept together
// until the next place a word starts; a match never ends before a combining mark.
// Everything that is not Thai (Latin, digits, blanks, rich-text tags) stays one piece
// per run, so tags are never cut. A tag is what the text renderer reads as one; any
// other "<" is plain text, so the Thai after "HP < 5" is still split.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine::l10n {

class ThaiWordTokenizer
{
public:
    explicit ThaiWordTokenizer(const std::vector<std::u16string>& words);
    ThaiWordTokenizer(const ThaiWordTokenizer&) = delete;
    ThaiWordTokenizer& operator=(const ThaiWordTokenizer&) = delete;

    // The words of the text in order; joined they give the text back.
    std::vector<std::u16string> Tokenize(std::u16string_view text, bool supportsRichText) const;
    std::size_t WordCount() const { return _words.size(); }

    // True for a code unit of the Thai block U+0E00 to U+0E7F.
    static bool IsThai(char16_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
    // True for Thai vowel and tone marks that attach to the letter before them.
    static bool IsCombiningMark(char16_t c);

private:
    // The length of the longest dictionary word at the start of the Thai run, 0 when none.
    std::size_t LongestMatch(std::u16string_view run) const;

    std::unordered_set<std::u16string_view> _words;
    std::vector<std::u16string> _storage;
    std::size_t _maxLength = 0;
};

} // namespace engine::l10n
