/*
 * Connects the localisation service to the game's texts and fonts. Waking fills the font maps,
 * restores the saved locale, then takes the current string table and follows its changes. A locale
 * change reorders the fallback fonts and raises OnFontsChanged, while a table change swaps the
 * table that lookups read and raises OnTableChange. Both also refresh the Thai word wrap. The
 * table subscription is made once on waking, the locale subscription on each enable.
 */
#include "game/UI/VeskLocalizeManager.hpp"

#include "engine/core/Log.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/UI/ThaiTextRuntimeWordWrap.hpp"

#include <algorithm>

namespace Vesk::UI {

void VeskLocalizeManager::AwakeInstance()
{
    engine::Engine& engine = engine::Engine::Current();
    _dynamicLocalizedStringTable = &engine::l10n::Localization::For(engine);
    _dynamicLocalizedStringTable->Initialize(engine.GetResources());
    if (mainFontAsset) {
        // A locale listed twice keeps its last font, since later entries overwrite earlier ones.
        for (const auto& pair : fallbackFontAsset) {
            _fallbackFontAsset[pair.Key] = pair.Value;
        }
        for (const auto& pair : fallbackDesFontAsset) {
            _fallbackDesFontAsset[pair.Key] = pair.Value;
        }
    }
    // The locale is restored before the table subscription exists, so that change does not reach
    // HandleTableChange; the table is therefore read directly afterwards.
    RestoreSavedLocale();
    _tableSubscription = _dynamicLocalizedStringTable->TableChanged.Subscribe(
        [this](engine::l10n::Localization::TablePtr table) { HandleTableChange(std::move(table)); });
    _currentStringTable = _dynamicLocalizedStringTable->CurrentTable();
    ThaiTextRuntimeWordWrap::Initialize();
    ThaiTextRuntimeWordWrap::RefreshForLocale(_dynamicLocalizedStringTable->SelectedLocale());
}

// With no save manager or nothing saved, the service keeps the locale it already selected.
void VeskLocalizeManager::RestoreSavedLocale()
{
    const auto* save = Common::VeskSaveManager::Instance();
    const std::string saved = save ? save->GetString(SAVE_KEY, "") : std::string();
    if (saved.empty()) {
        return;
    }
    if (!_dynamicLocalizedStringTable->SelectLocale(saved)) {
        engine::Log::Warning("Saved locale '" + saved + "' is not available; using English");
        _dynamicLocalizedStringTable->SelectLocale(engine::l10n::Localization::FALLBACK_LOCALE);
    }
}

void VeskLocalizeManager::OnEnable()
{
    // A duplicate manager must not subscribe, or one locale change would be handled twice.
    if (IsDuplicate() || _dynamicLocalizedStringTable == nullptr) {
        return;
    }
    _localeSubscription = _dynamicLocalizedStringTable->SelectedLocaleChanged.Subscribe(
        [this](const engine::l10n::Locale& locale) { HandleLocaleChange(locale); });
}

void VeskLocalizeManager::OnDisable()
{
    // Only the locale subscription is dropped; the table subscription is left in place while the
    // component is disabled.
    _localeSubscription = {};
}

// Applies the font order for the locale selected at start, once. The locale was restored before
// OnEnable subscribed, so HandleLocaleChange has to be called by hand here.
void VeskLocalizeManager::Update()
{
    if (isInitFont || !mainFontAsset || _dynamicLocalizedStringTable == nullptr) {
        return;
    }
    // Duplicate locales in a font list collapse in the map, so compare against the
    // distinct names: a locale listed twice must not stop the set-up.
    const auto distinct = [](const auto& list) {
        std::vector<std::string> keys;
        for (const auto& pair : list) {
            if (std::find(keys.begin(), keys.end(), pair.Key) == keys.end()) {
                keys.push_back(pair.Key);
            }
        }
        return keys.size();
    };
    // A list with th, ja, th gives two map entries and two distinct names, so the set-up goes
    // ahead; comparing with the list length of 3 would block it forever.
    if (_fallbackFontAsset.size() == distinct(fallbackFontAsset) &&
        _fallbackDesFontAsset.size() == distinct(fallbackDesFontAsset)) {
        if (const auto* locale = _dynamicLocalizedStringTable->SelectedLocale()) {
            HandleLocaleChange(*locale);
        }
        isInitFont = true;
    }
}

// Moving C in A, B, C gives C, A, B; a font not yet in the list is added. The font must not refer
// to an element of that same list, because the erase shifts the elements. Callers pass strings
// held by the maps.
void VeskLocalizeManager::MoveToFront(std::vector<std::string>& fallbacks, const std::string& font)
{
    std::erase(fallbacks, font);
    fallbacks.insert(fallbacks.begin(), font);
}

void VeskLocalizeManager::HandleLocaleChange(const engine::l10n::Locale& locale)
{
    // Comes before the font check because the word wrap depends on the locale even when no main
    // font is set.
    ThaiTextRuntimeWordWrap::RefreshForLocale(&locale);
    if (!mainFontAsset) {
        return;
    }
    if (const auto it = _fallbackFontAsset.find(locale.Code); it != _fallbackFontAsset.end()) {
        MoveToFront(mainFontAsset->FallbackFonts, it->second);
    }
    if (const auto it = _fallbackDesFontAsset.find(locale.Code);
        desFontAsset && it != _fallbackDesFontAsset.end()) {
        MoveToFront(desFontAsset->FallbackFonts, it->second);
    }
    // Raised even when the locale has no fallback font of its own and the order stayed the same.
    OnFontsChanged.Raise();
}

void VeskLocalizeManager::HandleTableChange(engine::l10n::Localization::TablePtr table)
{
    // The table is replaced before the event, so a listener that looks up a key in response reads
    // the new table.
    _currentStringTable = std::move(table);
    ThaiTextRuntimeWordWrap::RefreshForLocale(_dynamicLocalizedStringTable->SelectedLocale());
    OnTableChange.Raise();
}

std::string VeskLocalizeManager::Localize(std::string_view key)
{
    const VeskLocalizeManager* manager = Instance();
    return manager == nullptr ? std::string(key) : manager->GetLocalizedValue(key);
}

// Falls through in steps: no usable table or an unknown key returns the key itself, a known key
// without an entry returns an empty string, and an entry that exists but is empty asks the
// localisation service for its text.
std::string VeskLocalizeManager::GetLocalizedValue(std::string_view key) const
{
    if (!_currentStringTable || !_currentStringTable->HasSharedKeys()) {
        return std::string(key);
    }
    if (!_currentStringTable->IsKnown(key)) {
        engine::Log::Warning("missing id : " + std::string(key));
        return std::string(key);
    }
    const std::string* entry = _currentStringTable->FindEntry(key);
    if (entry == nullptr) {
        engine::Log::Warning("empty : " + std::string(key));
        return {};
    }
    if (!entry->empty()) {
        return *entry;
    }
    std::string fallback = _dynamicLocalizedStringTable->GetLocalizedString(key);
    if (fallback.empty()) {
        engine::Log::Warning("empty  locStr: " + std::string(key));
    }
    return fallback;
}

} // namespace Vesk::UI
