#pragma once

// The blacksmith's upgrade grid: every piece listed, the ones not yet upgraded with an
// upgrade button priced in gold.

#include "game/UI/Run/Equipment/EquipmentGrid.hpp"

namespace Vesk::UI {

class EnhancingEquipment final : public EquipmentGrid
{
public:
    EnhancingEquipment() : EquipmentGrid(ModifyType::Upgrade) {}

    void OpenEquipmentEnhancingPanel() { Open(); }
};

} // namespace Vesk::UI
