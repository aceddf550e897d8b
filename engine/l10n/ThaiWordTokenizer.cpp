#include "engine/l10n/ThaiWordTokenizer.hpp"

namespace engine::l10n {

ThaiWordTokenizer::ThaiWordTokenizer(const std::vector<std::u16string>& words) : _storage(words)
{
    _words.reserve(_storage.size());
    for (const std::u16string& word : _storage) {
        if (!word.empty()) {
            _words.insert(word);
            _maxLength = std::max(_maxLength, word.size());
        }
    }
}

bool ThaiWordTokenizer::IsCombiningMark(char16_t c)
{
    return c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

std::size_t ThaiWordTokenizer::LongestMatch(std::u16string_view run) const
{
    for (std::size_t length = std::min(_maxLength, run.size()); length > 0; --length) {
        if (length < run.size() && IsCombiningMark(run[length])) {
            continue;
        }
        if (_words.contains(run.substr(0, length))) {
            return length;
        }
    }
    return 0;
}

std::vector<std::u16string> ThaiWordTokenizer::Tokenize(std::u16string_view text, bool supportsRichText) const
{
    std::vector<std::u16string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsThai(text[i])) {
            const std::size_t start = i;
            while (i < text.size() && !IsThai(text[i])) {
                if (supportsRichText && text[i] == u'<') {
                    const std::size_t close = text.find(u'>', i);
                    i = close == std::u16string_view::npos ? text.size() : close + 1;
                } else {
                    ++i;
                }
            }
            tokens.emplace_back(text.substr(start, i - start));
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsThai(text[end])) {
            ++end;
        }
        const std::u16string_view run = text.substr(i, end - i);
        std::size_t position = 0;
        std::size_t unknownStart = std::u16string_view::npos;
        while (position < run.size()) {
            const std::size_t match = IsCombiningMark(run[position]) ? 0 : LongestMatch(run.substr(position));
            if (match == 0) {
                if (unknownStart == std::u16string_view::npos) {
                    unknownStart = position;
                }
                ++position;
                continue;
            }
            if (unknownStart != std::u16string_view::npos) {
                tokens.emplace_back(run.substr(unknownStart, position - unknownStart));
                unknownStart = std::u16string_view::npos;
            }
            tokens.emplace_back(run.substr(position, match));
            position += match;
        }
        if (unknownStart != std::u16string_view::npos) {
            tokens.emplace_back(run.substr(unknownStart));
        }
        i = end;
    }
    return tokens;
}

} // namespace engine::l10n
