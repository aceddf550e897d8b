#pragma once

// One tag's entry in the synergy panel: icon, unit count, level markers and tooltip.
// The synergy manager makes one per tag in play and updates it.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/ContentEnums.hpp"

#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

class SynergyModule : public engine::Component
{
public:
    static constexpr const char* ICON_PATH = "Gameplay/Icons/ForceIcons/Force_Icon_";

    Core::UnitTag TagType = Core::UnitTag::None;
    int TagCount = 0;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _displayCount;
    // One marker per level the tag has, and one per level reached.
    std::vector<engine::Ref<engine::GameObject>> _maxLevel;
    std::vector<engine::Ref<engine::GameObject>> _currentLevel;
    engine::Ref<engine::ui::Text> _tooltipName;
    engine::Ref<engine::ui::Text> _tooltipCondition;
    engine::Ref<engine::ui::Text> _tooltipDesc;

    void Setup(Core::UnitTag tag, int maxLevel, const std::string& condition);
    // Shows exactly `level` reached markers (a count can fall when units leave) and the count.
    void RefreshCountDisplay(int level);
    // The level the markers show.
    int ShownLevel() const { return _shownLevel; }

private:
    int _shownLevel = 0;
};

} // namespace Vesk::UI
