/*
 * Fills the sin panel's widgets from string-table keys and shows it, or hides it again. Each
 * widget reference is tested before use, so a panel laid out without one of them still shows the
 * rest.
 */
#include "game/UI/Battle/HoverSinAbilityInfo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::Gameplay {

void HoverSinAbilityInfo::SetupText(const std::string& title, const std::string& path, const std::string& desc,
                                    const std::string& sprite, bool isUpgrade)
{
    if (_sinName) {
        // The plus is added after localization, so an upgraded sin shares its base sin's title
        // key.
        _sinName->SetText(UI::VeskLocalizeManager::Localize(title) + (isUpgrade ? "+" : ""));
    }
    if (_upgradedFrame) {
        _upgradedFrame->SetActive(isUpgrade);
    }
    if (_sinPath) {
        // The path argument is only the key's suffix: "X" looks up "Sin_Path_X".
        _sinPath->SetText(UI::VeskLocalizeManager::Localize("Sin_Path_" + path));
    }
    if (_sinDescription) {
        _sinDescription->SetText(UI::VeskLocalizeManager::Localize(desc));
    }
    if (_sinImage) {
        _sinImage->Sprite = sprite;
    }
    if (_sinInfoDisplayPanel) {
        _sinInfoDisplayPanel->SetActive(true);
    }
}

void HoverSinAbilityInfo::Close()
{
    if (_sinInfoDisplayPanel) {
        _sinInfoDisplayPanel->SetActive(false);
    }
}

} // namespace Vesk::Gameplay
