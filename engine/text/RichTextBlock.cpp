/*
 * Keeps a text, its parse and its layout in step by marking what is stale and rebuilding on
 * demand. The setters only set dirty flags, so several changes in a row cost one rebuild. Layout
 * asks for the parse first, and a fresh parse in turn makes the layout stale.
 */
#include "engine/text/RichTextBlock.hpp"

namespace engine::text {

void RichTextBlock::SetText(std::string text)
{
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    _parseDirty = true;
    // The new text is stored and marked stale before the events go out, so a listener that queries
    // the block sees the new state.
    TextChanged.Raise(_text);
    AnyTextChanged().Raise(*this);
}

// One event shared by all blocks, created on first use.
Event<RichTextBlock&>& RichTextBlock::AnyTextChanged()
{
    static Event<RichTextBlock&> event;
    return event;
}

// Functions cannot be compared, so each call makes the parse stale. Clearing the hook clears its
// owner too.
void RichTextBlock::SetPreprocessor(Preprocessor preprocessor, const void* owner)
{
    _preprocessor = std::move(preprocessor);
    _preprocessorOwner = _preprocessor ? owner : nullptr;
    _parseDirty = true;
}

void RichTextBlock::SetRichText(bool enabled)
{
    if (enabled != _richText) {
        _richText = enabled;
        _parseDirty = true;
    }
}

// The style is copied into the parsed pieces, so a new one needs a new parse and not just a new
// layout.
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
        std::string source = _preprocessor ? _preprocessor(_text) : _text;
        if (_richText) {
            _parsed = RichText::Parse(source, _style);
        } else {
            // With rich text off, the whole source becomes one piece in the base style, even when
            // it is empty.
            _parsed = RichText{{RichTextElement{source, {}, {}, _style}}, source};
        }
        _parseDirty = false;
        _layoutDirty = true;
    }
    return _parsed;
}

const TextLayoutResult& RichTextBlock::Layout(TextMeasurer& measurer)
{
    // Must run before the test below, because it may set the layout flag.
    Parsed();
    // A measurer is known by its address only; if the same one starts to give other widths,
    // ForceRebuild is needed.
    if (_layoutDirty || _measuredWith != &measurer) {
        _layout = TextLayout::Build(_parsed, _settings, measurer);
        _measuredWith = &measurer;
        _layoutDirty = false;
    }
    return _layout;
}

} // namespace engine::text
