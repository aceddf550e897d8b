/*
 * Polls the battle manager each frame, matches the banner's active state to the manager's flag,
 * and rewrites label and stripe when a new phase text arrives while shown.
 */
#include "game/UI/Battle/TurnBanner.hpp"

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {

void TurnBanner::LateUpdate()
{
    const Gameplay::ViraDuravoGameManager* manager = Manager.Get();
    engine::GameObject* banner = Banner.Get();
    if (manager == nullptr || banner == nullptr) {
        return;
    }
    if (banner->ActiveSelf() != manager->PhaseBannerShown) {
        banner->SetActive(manager->PhaseBannerShown);
    }
    // The last text is kept while the banner is hidden, so showing the same phase again skips the
    // localisation and the write.
    if (!manager->PhaseBannerShown || manager->PhaseBannerText == _shownText) {
        return;
    }
    _shownText = manager->PhaseBannerText;
    if (Label) {
        Label->SetText(VeskLocalizeManager::Localize(_shownText));
    }
    if (Stripe) {
        // A colour string that does not parse leaves the stripe's present tint.
        Stripe->Tint = engine::Color::FromHex(manager->PhaseBannerColor).value_or(Stripe->Tint);
    }
}

} // namespace Vesk::UI
