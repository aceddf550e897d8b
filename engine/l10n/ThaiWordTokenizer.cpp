#include "engine/l10n/ThaiWordTokenizer.hpp"

#include "engine/text/RichText.hpp"
#include "engine/text/Utf8.hpp"

#include <algorithm>

namespace engine::l10n {
namespace {

// The text in UTF-8, with the byte offset of every code unit and of the end.
std::string ToUtf8(std::u16string_view text, std::vector<std::size_t>& offsets)
{
    std::string utf8;
    offsets.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        offsets.push_back(utf8.size());
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            offsets.push_back(utf8.size());
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        text::Utf8::Append(utf8, c);
    }
    offsets.push_back(utf8.size());
    return utf8;
}

// For each code unit that opens a tag the renderer reads, the unit just past the tag; 0 elsewhere.
// The renderer's own parser decides, so a "<" it shows as text is text here too.
std::vector<std::size_t> TagEnds(std::u16string_view text)
{
    std::vector<std::size_t> ends(text.size(), 0);
    if (text.find(u'<') == std::u16string_view::npos) {
        return ends;
    }
    std::vector<std::size_t> offsets;
    const std::string utf8 = ToUtf8(text, offsets);
    const auto unitAt = [&offsets](std::size_t offset) {
        return static_cast<std::size_t>(std::lower_bound(offsets.begin(), offsets.end(), offset) -
                                        offsets.begin());
    };
    for (const text::RichText::Tag& tag : text::RichText::FindTags(utf8)) {
        ends[unitAt(tag.Offset)] = unitAt(tag.Offset + tag.Length);
    }
    return ends;
}

} // namespace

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
    const std::vector<std::size_t> tagEnds = supportsRichText ? TagEnds(text) : std::vector<std::size_t>();
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsThai(text[i])) {
            const std::size_t start = i;
            while (i < text.size() && !IsThai(text[i])) {
                i = !tagEnds.empty() && tagEnds[i] != 0 ? tagEnds[i] : i + 1;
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
