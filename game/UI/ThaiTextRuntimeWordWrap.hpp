#pragma once

// Thai has no blanks between words, so while the selected locale is Thai every text
// holding Thai letters gets U+200B (zero-width space) between its words, where the
// renderer may break lines. Words come from a longest-match tokenizer over the word
// list at "Orvane/dictionary". A missing list leaves texts as they are and is reported
// once. Every text object of the loaded scenes (UI texts and world texts, inactive
// ones included) gets a ThaiTextPreprocessor as its block's preprocessor while the
// locale is Thai and loses it otherwise; texts of a newly loaded scene and texts
// set later are picked up too. The preprocessor caches its last conversion.

#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/l10n/Locale.hpp"
#include "engine/l10n/ThaiWordTokenizer.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vesk::UI {

class ThaiTextPreprocessor;
}

namespace engine::text {
class RichTextBlock;
}

namespace engine::ui {
class Text;
}

namespace Vesk::UI {

class ThaiTextRuntimeWordWrap
{
public:
    static constexpr std::string_view DictionaryPath = "Orvane/dictionary";
    static constexpr char16_t WordBreakCharacter = u'\u200B';

    // Once (until Reset): follows scene loads of the current engine and every text change.
    static void Initialize();
    // Follows a change of locale: Thai attaches the preprocessor to every text, anything else detaches it.
    static void RefreshForLocale(const engine::l10n::Locale* locale);
    static bool IsThaiLocale(const engine::l10n::Locale* locale);
    static bool IsThai() { return State()._isThaiLocale; }
    // True when any UTF-16 code unit lies in U+0E00 to U+0E7F.
    static bool ContainsThaiCharacters(std::string_view utf8);
    // The text with U+200B between its words (old ones removed first), or unchanged when it
    // holds no Thai or the word list is missing.
    static std::string TokenizeText(std::string_view input, bool supportsRichText);
    // Loads the word list once; false (warning written the first time) when it is missing.
    static bool EnsureTokenizerLoaded();

    // The preprocessor registered for a text object, created on first use.
    static ThaiTextPreprocessor& PreprocessorFor(std::int64_t textId, bool supportsRichText);
    // Drops a text object's preprocessor.
    static void Release(std::int64_t textId);
    // Attaches or detaches the preprocessor on every text object of the current engine's scenes
    // (rebuilding each touched text when forced) and forgets the preprocessors of texts that are gone.
    static void ApplyToAllTexts(bool forceRefresh);
    static std::size_t PreprocessorCount() { return State().Preprocessors.size(); }
    // Forgets everything (for tests).
    static void Reset();

private:
    // Gives the text the wrap in Thai, or takes it away (also when skip: texts of an input field).
    // uiText is the UI text owning the block, whose rich-text flag the words are split by; null for
    // world texts.
    static void ApplyToText(std::int64_t textId, engine::text::RichTextBlock& block, bool forceRefresh,
                            bool skip, engine::Ref<engine::ui::Text> uiText);
    static std::string Preprocess(std::int64_t textId, const std::string& text, bool supportsRichText);
    static void OnTextChanged(engine::text::RichTextBlock& block);

    struct Data
    {
        std::map<std::int64_t, std::unique_ptr<ThaiTextPreprocessor>> Preprocessors;
        engine::Subscription SceneLoaded;
        engine::Subscription TextChanged;
        bool _initialized = false;
        bool _isThaiLocale = false;
        bool _missingDictionaryLogged = false;
        std::unique_ptr<engine::l10n::ThaiWordTokenizer> _tokenizer;
    };
    static Data& State();
};

} // namespace Vesk::UI
