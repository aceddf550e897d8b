#include "game/UI/LocaleDropdown.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Dropdown.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {

void LocaleDropdown::Start()
{
    StartSequence(FillWhenReady());
}

engine::Sequence LocaleDropdown::FillWhenReady()
{
    auto& localization = engine::l10n::Localization::For(engine::Engine::Current());
    co_await engine::WaitUntil([&localization] { return localization.IsInitialized(); }, "localisation");
    if (!dropdown) {
        engine::Log::Warning("LocaleDropdown has no drop-down to fill");
        co_return;
    }
    std::vector<std::string> labels;
    int selected = 0;
    const auto& locales = localization.AvailableLocales();
    for (std::size_t i = 0; i < locales.size(); ++i) {
        labels.push_back(locales[i].Name);
        if (localization.SelectedLocale() && locales[i] == *localization.SelectedLocale()) {
            selected = static_cast<int>(i);
        }
    }
    dropdown->ClearOptions();
    dropdown->AddOptions(labels);
    dropdown->SetValueWithoutNotify(selected);
    _valueSubscription = dropdown->ValueChanged.Subscribe([this](int index) { LocaleSelected(index); });
}

void LocaleDropdown::LocaleSelected(int index)
{
    auto& localization = engine::l10n::Localization::For(engine::Engine::Current());
    const auto& locales = localization.AvailableLocales();
    if (index < 0 || index >= static_cast<int>(locales.size())) {
        engine::Log::Warning("LocaleDropdown: there is no locale at index " + std::to_string(index));
        return;
    }
    const std::string code = locales[static_cast<std::size_t>(index)].Code;
    localization.SelectLocale(code);
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetString(VeskLocalizeManager::SAVE_KEY, code);
        save->Save();
    }
}

} // namespace Vesk::UI
