#include "game/UI/ThaiTextPreprocessor.hpp"

#include "game/UI/ThaiTextRuntimeWordWrap.hpp"

namespace Vesk::UI {

std::string ThaiTextPreprocessor::PreprocessText(const std::string& text)
{
    if (!ThaiTextRuntimeWordWrap::IsThai() || text.empty() ||
        !ThaiTextRuntimeWordWrap::ContainsThaiCharacters(text)) {
        return text;
    }
    if (_lastInput && _lastOutput && *_lastInput == text) {
        return *_lastOutput;
    }
    _lastInput = text;
    ++_conversions;
    _lastOutput = ThaiTextRuntimeWordWrap::TokenizeText(text, _supportsRichText);
    return *_lastOutput;
}

void ThaiTextPreprocessor::SetSupportsRichText(bool supportsRichText)
{
    if (supportsRichText != _supportsRichText) {
        _supportsRichText = supportsRichText;
        Invalidate();
    }
}

void ThaiTextPreprocessor::Invalidate()
{
    _lastInput.reset();
    _lastOutput.reset();
}

} // namespace Vesk::UI
