#pragma once

// The one localisation manager (VeskLocalizeManager::Instance()): answers lookups from
// the selected locale's string table, raises OnTableChange after the table changed,
// keeps each locale's fallback fonts at the front of the two base fonts' lists, and
// drives the Thai word wrap. On waking it restores the saved "selected-locale",
// falling back to English when that names no available locale.

#include "engine/core/Singleton.hpp"
#include "engine/events/Event.hpp"
#include "engine/l10n/FontAsset.hpp"
#include "engine/l10n/Localization.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vesk::UI {

template <class K, class V>
struct KeyValuePair
{
    K Key;
    V Value;
};

class VeskLocalizeManager : public engine::Singleton<VeskLocalizeManager>
{
public:
    static constexpr const char* SAVE_KEY = "selected-locale";

    // The text of the key in the current table; the key itself when missing, empty when untranslated.
    std::string GetLocalizedValue(std::string_view key) const;
    // The same through the scene's manager; the key itself when there is none.
    static std::string Localize(std::string_view key);
    // Raised after the current table changed.
    engine::Event<> OnTableChange;

    // Set with the object: the two base fonts and each locale's fallback font for them, by locale code.
    std::optional<engine::l10n::FontAsset> mainFontAsset;
    std::optional<engine::l10n::FontAsset> desFontAsset;
    std::vector<KeyValuePair<std::string, std::string>> fallbackFontAsset;
    std::vector<KeyValuePair<std::string, std::string>> fallbackDesFontAsset;
    bool isInitFont = false;
    // Raised after the fallback order changed; the text renderer rebuilds its glyphs then.
    engine::Event<> OnFontsChanged;

    const engine::l10n::Localization::TablePtr& CurrentTable() const { return _currentStringTable; }
    const std::string_view CollectionName() const { return engine::l10n::Localization::COLLECTION_NAME; }

protected:
    void AwakeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RestoreSavedLocale();
    void HandleLocaleChange(const engine::l10n::Locale& locale);
    void HandleTableChange(engine::l10n::Localization::TablePtr table);
    static void MoveToFront(std::vector<std::string>& fallbacks, const std::string& font);

    engine::l10n::Localization* _dynamicLocalizedStringTable = nullptr;
    engine::l10n::Localization::TablePtr _currentStringTable;
    std::map<std::string, std::string> _fallbackFontAsset;
    std::map<std::string, std::string> _fallbackDesFontAsset;
    engine::Subscription _tableSubscription;
    engine::Subscription _localeSubscription;
};

} // namespace Vesk::UI
