#pragma once

// The localisation-table service: reads Localization/Locales.json and the string
// tables Localization/<code>/<table>.json from the resource store, offers the
// available locales in picker order, keeps the selected locale and raises its change
// and the change of the current table. Initialize runs once; callers that need the
// tables wait until IsInitialized.

#include "engine/core/EngineService.hpp"
#include "engine/events/Event.hpp"
#include "engine/l10n/Locale.hpp"
#include "engine/l10n/StringTable.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Resources;
} // namespace engine

namespace engine::l10n {

class Localization final : public EngineService
{
public:
    using TablePtr = std::shared_ptr<const StringTable>;

    // The locale that answers when a text is missing in the selected one.
    static constexpr std::string_view FALLBACK_LOCALE = "en";
    static constexpr std::string_view COLLECTION_NAME = "Strings";

    Localization();

    // The engine's localisation service, added on first use.
    static Localization& For(Engine& engine);

    // Reads the locales and every table; a missing or broken file gives an error line
    // and leaves that part empty, and an entry of the wrong type is skipped with an error
    // line naming its file and the entry, the good entries around it still loading.
    // Runs only once.
    void Initialize(const Resources& resources);
    bool IsInitialized() const { return _initialized; }

    const std::vector<Locale>& AvailableLocales() const { return _locales; }
    // The locale with the code, or null.
    const Locale* FindLocale(std::string_view code) const;
    // The selected locale, or null before any locale is available.
    const Locale* SelectedLocale() const;
    // Selects an available locale; raises SelectedLocaleChanged and TableChanged when it
    // changes. False (nothing changes) for a code that is not available.
    bool SelectLocale(std::string_view code);
    // The table of the selected locale (an empty table before initialisation).
    TablePtr CurrentTable() const;
    // The table of a locale; null for a locale that is not available.
    TablePtr TableFor(std::string_view code) const;
    // The text of a key in the selected locale, falling back to the fallback locale when
    // the selected one has no text; empty when neither has one.
    std::string GetLocalizedString(std::string_view key) const;
    const std::vector<std::string>& TableNames() const { return _tableNames; }

    Event<const Locale&> SelectedLocaleChanged;
    Event<TablePtr> TableChanged;

    void OnFrameStage(FrameStage) override {}

private:
    void LoadTables(const Resources& resources);

    bool _initialized = false;
    std::vector<Locale> _locales;
    std::vector<std::string> _tableNames;
    std::vector<TablePtr> _tables;
    int _selected = -1;
    TablePtr _empty;
};

} // namespace engine::l10n
