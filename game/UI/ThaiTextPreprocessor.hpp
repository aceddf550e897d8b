#pragma once

// The per-text hook the renderer calls before laying a text out: in the Thai locale it
// gives the text with word breaks, keeping the last conversion so an unchanged text is
// not tokenized again.

#include <optional>
#include <string>
#include <string_view>

namespace Vesk::UI {

class ThaiTextPreprocessor
{
public:
    ThaiTextPreprocessor(int textId, bool supportsRichText)
        : _textId(textId), _supportsRichText(supportsRichText)
    {}

    // The text to lay out.
    std::string PreprocessText(const std::string& text);
    // Clears the cache.
    void Invalidate();
    // True when it serves the text object.
    bool IsFor(int textId) const { return textId == _textId; }
    // How many times the text was actually tokenized (the cache's misses).
    int ConversionCount() const { return _conversions; }

private:
    int _textId;
    bool _supportsRichText;
    std::optional<std::string> _lastInput;
    std::optional<std::string> _lastOutput;
    int _conversions = 0;
};

} // namespace Vesk::UI
