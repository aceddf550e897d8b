#pragma once

// Thai has no blanks between words, so while the selected locale is Thai every text
// holding Thai letters gets U+200B (zero-width space) between its words, where the
// renderer may break lines. Words come from a longest-match tokenizer over the word
// list at "Orvane/dictionary". A missing list leaves texts as they are and is reported
// once. Texts register a ThaiTextPreprocessor, which caches its last conversion.

#include "engine/l10n/Locale.hpp"
#include "engine/l10n/ThaiWordTokenizer.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vesk::UI {

class ThaiTextPreprocessor;

class ThaiTextRuntimeWordWrap
{
public:
    static constexpr std::string_view DictionaryPath = "Orvane/dictionary";
    static constexpr char16_t WordBreakCharacter = u'\u200B';

    // Once per process: marks the wrap as set up (the renderer's hooks attach here).
    static void Initialize();
    // Follows a change of locale: Thai turns the wrap on, anything else off.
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
    static ThaiTextPreprocessor& PreprocessorFor(int textId, bool supportsRichText);
    // Drops a text object's preprocessor.
    static void Release(int textId);
    static std::size_t PreprocessorCount() { return State().Preprocessors.size(); }
    // Forgets everything (for tests).
    static void Reset();

private:
    struct Data
    {
        std::map<int, std::unique_ptr<ThaiTextPreprocessor>> Preprocessors;
        bool _initialized = false;
        bool _isThaiLocale = false;
        bool _missingDictionaryLogged = false;
        std::unique_ptr<engine::l10n::ThaiWordTokenizer> _tokenizer;
    };
    static Data& State();
};

} // namespace Vesk::UI
