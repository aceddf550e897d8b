/*
 * Writes the key's text into the label on enable and again on each localization change, both
 * through OnLocalizationChange. The text comes from the localize manager, the label's locale code
 * from the engine's selected locale.
 */
#include "game/UI/LocalizedLabel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {

void LocalizedLabel::OnEnable()
{
    LocalizeUpdater::OnEnable();
    OnLocalizationChange();
}

void LocalizedLabel::OnLocalizationChange()
{
    if (!Label.IsAlive()) {
        Label.Reset(GetGameObject().GetComponent<engine::ui::Text>());
    }
    const auto* manager = VeskLocalizeManager::Instance();
    // Without a label or a manager the text and locale stay as they were until the next call.
    if (!Label.IsAlive() || manager == nullptr) {
        return;
    }
    Label->SetText(manager->GetLocalizedValue(Key));
    // The locale picks the font that has the text's letters.
    if (const auto* locale = engine::l10n::Localization::For(engine::Engine::Current()).SelectedLocale()) {
        Label->Locale = locale->Code;
    }
}

} // namespace Vesk::UI
