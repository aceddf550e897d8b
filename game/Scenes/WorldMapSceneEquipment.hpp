#pragma once

// The world map's equipment screens: the upgrade grid (opened from the blacksmith), the
// purge grid (opened from the church) and the confirmation window both open, each a centred
// window over the map, hidden until opened.

namespace engine {
class GameObject;
}

namespace Vesk {

namespace UI {
class EnhancingEquipment;
class ModifyEquipmentPanel;
class PurgeEquipment;
} // namespace UI

struct EquipmentScreens
{
    // Holds the three windows, the confirmation on top; raise it over the screens that open the grids.
    engine::GameObject& Root;
    UI::EnhancingEquipment& Upgrade;
    UI::PurgeEquipment& Purge;
    UI::ModifyEquipmentPanel& Modify;
};

EquipmentScreens BuildEquipmentScreens(engine::GameObject& canvas);

} // namespace Vesk
