/*
 * Builds one tag's entry from the tag's numeric value, which selects the icon path and the name
 * used in the localisation keys. Setup fills the fixed parts and ends with a refresh at level 0.
 * Later refreshes change only the reached markers and the count.
 */
#include "game/UI/Battle/SynergyModule.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {

namespace {

// The first `count` markers on, the others off.
void ShowFirst(const std::vector<engine::Ref<engine::GameObject>>& markers, int count)
{
    // A count of 2 with four markers turns on 0 and 1 and turns off 2 and 3; zero or less turns
    // all off.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (engine::GameObject* marker = markers[i].Get()) {
            marker->SetActive(static_cast<int>(i) < count);
        }
    }
}

} // namespace

void SynergyModule::Setup(Core::UnitTag tag, int maxLevel, const std::string& condition)
{
    TagType = tag;
    // Cleared before the refresh below, which prints it.
    TagCount = 0;
    const auto value = static_cast<std::size_t>(tag);
    // A value beyond the name table falls back to its number, so the keys stay well formed.
    const std::string name = value < Core::UNIT_TAG_NAMES.size() ? std::string(Core::UNIT_TAG_NAMES[value])
                                                                  : std::to_string(value);
    if (_icon) {
        _icon->Sprite = ICON_PATH + std::to_string(value);
    }
    if (_tooltipName) {
        _tooltipName->SetText(VeskLocalizeManager::Localize("Tag_" + name));
    }
    if (_tooltipCondition) {
        _tooltipCondition->SetText(condition);
    }
    if (_tooltipDesc) {
        _tooltipDesc->SetText(VeskLocalizeManager::Localize("Tag_" + name + "_Ability"));
    }
    ShowFirst(_maxLevel, maxLevel);
    RefreshCountDisplay(0);
}

void SynergyModule::RefreshCountDisplay(int level)
{
    _shownLevel = level;
    ShowFirst(_currentLevel, level);
    if (_displayCount) {
        // Prints TagCount, not the level, so a caller must update TagCount before refreshing.
        _displayCount->SetText(std::to_string(TagCount));
    }
}

} // namespace Vesk::UI
