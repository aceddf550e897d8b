#include "game/UI/ThaiTextRuntimeWordWrap.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsScrambler.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/UI/ThaiTextPreprocessor.hpp"

#include <algorithm>
#include <cctype>

namespace Vesk::UI {
namespace {

using engine::prefs::PrefsScrambler;
using engine::text::RichTextBlock;

// The owner tag of the preprocessors this wrap attaches.
constexpr char WRAP_OWNER = 0;

// A UI text may read its markup as it stands; world texts always read tags. Read at each
// conversion, so a label switched to plain text after the wrap was attached is split as plain.
bool SupportsRichText(const engine::Ref<engine::ui::Text>& uiText)
{
    return !uiText || uiText->SupportRichText;
}

// Drops the cached parse and parses again at once, so even an inactive text shows the change.
void RefreshText(RichTextBlock& block)
{
    block.ForceRebuild();
    block.Parsed();
}

// "\r\n" and then every remaining "\r" become "\n".
std::string UnixLineEnds(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines.push_back(text[i]);
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            lines.push_back('\n');
        }
    }
    return lines;
}

} // namespace

ThaiTextRuntimeWordWrap::Data& ThaiTextRuntimeWordWrap::State()
{
    static Data data;
    return data;
}

void ThaiTextRuntimeWordWrap::Reset()
{
    State() = Data{};
}

void ThaiTextRuntimeWordWrap::Initialize()
{
    Data& state = State();
    if (state._initialized) {
        return;
    }
    state._initialized = true;
    state.TextChanged = RichTextBlock::AnyTextChanged().Subscribe(OnTextChanged);
    if (engine::Engine::HasCurrent()) {
        state.SceneLoaded =
            engine::Engine::Current().SceneLoaded.Subscribe([](engine::Scene&) { ApplyToAllTexts(true); });
    }
}

void ThaiTextRuntimeWordWrap::OnTextChanged(RichTextBlock& block)
{
    // A text set for the first time in Thai has no preprocessor yet: a new or newly shown object.
    if (State()._isThaiLocale && !block.HasPreprocessor()) {
        ApplyToAllTexts(false);
    }
}

void ThaiTextRuntimeWordWrap::ApplyToAllTexts(bool forceRefresh)
{
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    const engine::Engine& engine = engine::Engine::Current();
    std::map<std::int64_t, bool> seen;
    for (auto* text : engine.FindObjectsOfType<engine::ui::Text>(true)) {
        seen[text->GetInstanceID()] = true;
        // Typed text is shown exactly as typed.
        const bool typed = text->GetGameObject().GetComponentInParent<engine::ui::InputField>() != nullptr;
        ApplyToText(text->GetInstanceID(), text->Block, forceRefresh, typed, text);
    }
    for (auto* text : engine.FindObjectsOfType<engine::render::TextRenderer>(true)) {
        seen[text->GetInstanceID()] = true;
        ApplyToText(text->GetInstanceID(), text->Block, forceRefresh, false, nullptr);
    }
    std::erase_if(State().Preprocessors, [&seen](const auto& entry) { return !seen.contains(entry.first); });
}

void ThaiTextRuntimeWordWrap::ApplyToText(std::int64_t textId, RichTextBlock& block, bool forceRefresh,
                                          bool skip, engine::Ref<engine::ui::Text> uiText)
{
    const bool ours = block.PreprocessorOwner() == &WRAP_OWNER;
    if (!State()._isThaiLocale || skip) {
        if (ours) {
            block.SetPreprocessor(nullptr);
            RefreshText(block);
        }
        Release(textId);
        return;
    }
    if (block.HasPreprocessor() && !ours) {
        return;
    }
    ThaiTextPreprocessor& preprocessor = PreprocessorFor(textId, SupportsRichText(uiText));
    if (!ours) {
        block.SetPreprocessor(
            [textId, uiText](const std::string& text) {
                return Preprocess(textId, text, SupportsRichText(uiText));
            },
            &WRAP_OWNER);
    } else if (!forceRefresh) {
        return;
    }
    preprocessor.Invalidate();
    RefreshText(block);
}

std::string ThaiTextRuntimeWordWrap::Preprocess(std::int64_t textId, const std::string& text,
                                                bool supportsRichText)
{
    // Looked up each time, so a block never calls a preprocessor that was dropped.
    const auto it = State().Preprocessors.find(textId);
    if (it == State().Preprocessors.end()) {
        return text;
    }
    it->second->SetSupportsRichText(supportsRichText);
    return it->second->PreprocessText(text);
}

bool ThaiTextRuntimeWordWrap::IsThaiLocale(const engine::l10n::Locale* locale)
{
    if (locale == nullptr || locale->Code.size() < 2) {
        return false;
    }
    return std::tolower(static_cast<unsigned char>(locale->Code[0])) == 't' &&
           std::tolower(static_cast<unsigned char>(locale->Code[1])) == 'h';
}

void ThaiTextRuntimeWordWrap::RefreshForLocale(const engine::l10n::Locale* locale)
{
    Initialize();
    State()._isThaiLocale = IsThaiLocale(locale);
    // A change of locale makes every cached conversion stale; leaving Thai drops them all.
    if (!State()._isThaiLocale) {
        State().Preprocessors.clear();
    }
    for (auto& [id, preprocessor] : State().Preprocessors) {
        preprocessor->Invalidate();
    }
    ApplyToAllTexts(true);
}

bool ThaiTextRuntimeWordWrap::ContainsThaiCharacters(std::string_view utf8)
{
    const std::u16string units = PrefsScrambler::ToUtf16(utf8);
    return std::any_of(units.begin(), units.end(), engine::l10n::ThaiWordTokenizer::IsThai);
}

bool ThaiTextRuntimeWordWrap::EnsureTokenizerLoaded()
{
    Data& state = State();
    if (state._tokenizer) {
        return true;
    }
    const auto text = engine::Engine::Current().GetResources().LoadText(DictionaryPath);
    if (!text) {
        if (!state._missingDictionaryLogged) {
            state._missingDictionaryLogged = true;
            engine::Log::Warning(
                "Thai word wrap dictionary was not found at Resources path 'Orvane/dictionary'.");
        }
        return false;
    }
    // Word lists come from editors on every platform, so a lone carriage return ends a line too.
    const std::string lines = UnixLineEnds(*text);
    std::vector<std::u16string> words;
    for (std::string_view line : Common::VeskUtils::Split(lines, '\n')) {
        const std::string_view word = Common::VeskUtils::Trim(line);
        if (!word.empty() && word.front() != '/') {
            words.push_back(PrefsScrambler::ToUtf16(word));
        }
    }
    state._tokenizer = std::make_unique<engine::l10n::ThaiWordTokenizer>(words);
    return true;
}

std::string ThaiTextRuntimeWordWrap::TokenizeText(std::string_view input, bool supportsRichText)
{
    if (input.empty() || !ContainsThaiCharacters(input) || !EnsureTokenizerLoaded()) {
        return std::string(input);
    }
    std::u16string text = PrefsScrambler::ToUtf16(input);
    std::erase(text, WordBreakCharacter);
    const auto words = State()._tokenizer->Tokenize(text, supportsRichText);
    if (words.size() <= 1) {
        return PrefsScrambler::ToUtf8(text);
    }
    std::u16string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            joined.push_back(WordBreakCharacter);
        }
        joined += words[i];
    }
    return PrefsScrambler::ToUtf8(joined);
}

ThaiTextPreprocessor& ThaiTextRuntimeWordWrap::PreprocessorFor(std::int64_t textId, bool supportsRichText)
{
    auto& slot = State().Preprocessors[textId];
    if (!slot || !slot->IsFor(textId)) {
        slot = std::make_unique<ThaiTextPreprocessor>(textId, supportsRichText);
    }
    return *slot;
}

void ThaiTextRuntimeWordWrap::Release(std::int64_t textId)
{
    State().Preprocessors.erase(textId);
}

} // namespace Vesk::UI
