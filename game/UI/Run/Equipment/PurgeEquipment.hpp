#pragma once

// The church's purge grid: every piece listed, the cursed ones with a purge button priced in BP.

#include "game/UI/Run/Equipment/EquipmentGrid.hpp"

namespace Vesk::UI {

class PurgeEquipment final : public EquipmentGrid
{
public:
    PurgeEquipment() : EquipmentGrid(ModifyType::Purge) {}

    void OpenPurgePanel() { Open(); }
};

} // namespace Vesk::UI
