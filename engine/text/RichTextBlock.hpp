#pragma once

// The text of one text component: its markup, an optional preprocessor run on every
// change, the parse and the layout, rebuilt only when something they depend on
// changed. Text components in the world and in the UI each hold one.

#include "engine/events/Event.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/TextLayout.hpp"

#include <functional>
#include <string>

namespace engine::text {

class RichTextBlock
{
public:
    using Preprocessor = std::function<std::string(const std::string&)>;

    const std::string& Text() const { return _text; }
    // Sets the markup; raises TextChanged when it differs.
    void SetText(std::string text);
    // Off shows the markup as it stands, tags and all (typed text).
    void SetRichText(bool enabled);
    // A hook that rewrites the markup before it is parsed (for example to insert line breaks);
    // the owner tag tells whose hook it is, so a service leaves other owners' hooks alone.
    void SetPreprocessor(Preprocessor preprocessor, const void* owner = nullptr);
    bool HasPreprocessor() const { return static_cast<bool>(_preprocessor); }
    const void* PreprocessorOwner() const { return _preprocessorOwner; }
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    const TextLayoutSettings& Settings() const { return _settings; }
    void SetSettings(const TextLayoutSettings& settings);
    // The typewriter reveal: how many characters show (negative: all).
    void SetVisibleCharacters(int count);
    // Drops the cached parse and layout so the next query rebuilds them.
    void ForceRebuild() { _parseDirty = true; }

    const RichText& Parsed();
    const TextLayoutResult& Layout(TextMeasurer& measurer);

    Event<const std::string&> TextChanged;
    // Raised after any block's text changed, for services that follow every text.
    static Event<RichTextBlock&>& AnyTextChanged();

private:
    std::string _text;
    Preprocessor _preprocessor;
    const void* _preprocessorOwner = nullptr;
    TextStyle _style;
    TextLayoutSettings _settings;
    RichText _parsed;
    TextLayoutResult _layout;
    TextMeasurer* _measuredWith = nullptr;
    bool _richText = true;
    bool _parseDirty = true;
    bool _layoutDirty = true;
};

} // namespace engine::text
