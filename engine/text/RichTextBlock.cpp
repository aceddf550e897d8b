#include "engine/text/RichTextBlock.hpp"

namespace engine::text {

void RichTextBlock::SetText(std::string text)
{
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    _parseDirty = true;
    TextChanged.Raise(_text);
    AnyTextChanged().Raise(*this);
}

Event<RichTextBlock&>& RichTextBlock::AnyTextChanged()
{
    static Event<RichTextBlock&> event;
    return event;
}

void RichTextBlock::SetPreprocessor(Preprocessor preprocessor, const void* owner)
{
    _preprocessor = std::move(preprocessor);
    _preprocessorOwner = _preprocessor ? owner : nullptr;
    _parseDirty = true;
}

void RichTextBlock::SetStyle(const TextStyle& style)
{
    if (!(style == _style)) {
        _style = style;
        _parseDirty = true;
    }
}

void RichTextBlock::SetSettings(const TextLayoutSettings& settings)
{
    if (!(settings == _settings)) {
        _settings = settings;
        _layoutDirty = true;
    }
}

void RichTextBlock::SetVisibleCharacters(int count)
{
    if (count != _settings.VisibleCharacters) {
        _settings.VisibleCharacters = count;
        _layoutDirty = true;
    }
}

const RichText& RichTextBlock::Parsed()
{
    if (_parseDirty) {
        _parsed = RichText::Parse(_preprocessor ? _preprocessor(_text) : _text, _style);
        _parseDirty = false;
        _layoutDirty = true;
    }
    return _parsed;
}

const TextLayoutResult& RichTextBlock::Layout(TextMeasurer& measurer)
{
    Parsed();
    if (_layoutDirty || _measuredWith != &measurer) {
        _layout = TextLayout::Build(_parsed, _settings, measurer);
        _measuredWith = &measurer;
        _layoutDirty = false;
    }
    return _layout;
}

} // namespace engine::text
