/*
 * Pairs sins and icons by position, copying each sin's icon path, texts and upgrade state into its
 * icon, then showing it.
 */
#include "game/Gameplay/SinBattleManager.hpp"

#include "game/Gameplay/SimCounterManager.hpp"

namespace Vesk::Gameplay {

void SinBattleManager::Setup(const std::vector<Sin>& sins, UnitType faction)
{
    for (std::size_t i = 0; i < sins.size() && i < _sinBuff.size(); ++i) {
        SimCounterManager* icon = _sinBuff[i].Get();
        // A null icon still uses up its sin: with slot 1 null, sins[1] is skipped and sins[2]
        // stays in slot 2.
        if (icon == nullptr) {
            continue;
        }
        const Sin& sin = sins[i];
        const std::string path(SinPathName(sin.SinPath));
        icon->ImagePath = SIN_ICON_FOLDER + path;
        icon->SinPath = path;
        icon->SinName = sin.SinName;
        icon->IsUpgrade = sin.Level == 2;
        icon->UpgradedFrameShown = icon->IsUpgrade;
        // Any other level, such as the default 0, shows an empty text.
        icon->SinDescription = sin.Level == 1   ? sin.SinDescription
                               : sin.Level == 2 ? sin.SinDescription2
                                                : "";
        if (sin.Countable) {
            icon->UpdateSin(faction, sin.Ability);
        }
        icon->Shown = true;
    }
}

} // namespace Vesk::Gameplay
