#pragma once

// The per-text hook the renderer calls before laying a text out: in the Thai locale it
// gives the text with word breaks, keeping the last conversion so an unchanged text is
// not tokenized again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vesk::UI {

class ThaiTextPreprocessor
{
public:
    ThaiTextPreprocessor(std::int64_t textId, bool supportsRichText)
        : _textId(textId), _supportsRichText(supportsRichText)
    {}

    // The text to lay out.
    std::string PreprocessText(const std::string& text);
    // Clears the cache.
    void Invalidate();
    // Follows the text object's rich-text flag; a change drops the cached conversion.
    void SetSupportsRichText(bool supportsRichText);
    // True when it serves the text object.
    bool IsFor(std::int64_t textId) const { return textId == _textId; }
    // How many times the text was actually tokenized (the cache's misses).
    int ConversionCount() const { return _conversions; }

private:
    std::int64_t _textId;
    bool _supportsRichText;
    std::optional<std::string> _lastInput;
    std::optional<std::string> _lastOutput;
    int _conversions = 0;
};

} // namespace Vesk::UI
