#pragma once

// An equipment piece. A piece owned in a run is a clone of its table record and
// carries its own upgrade and curse state.

#include "game/Game/ContentEnums.hpp"
#include "game/Game/Item.hpp"

#include <memory>

namespace Vesk::Core {

struct UnitData;

class Equipment : public Item
{
public:
    EquipmentAbility Ability = EquipmentAbility::None;
    bool Upgraded = false;
    std::string UpgradedDescription;
    Core::Rarity Rarity = Rarity::Common;
    Core::Curse Curse = Curse::None;
    std::string CursedDescription;
    int CursedParam = 0;

    // Writes "<Name> equipped on <unit name>.".
    void Equip(const UnitData& unit) const;
    // The upgraded text key when asked for it (even when empty), else the plain one.
    const std::string& GetDescription(bool upgraded) const
    {
        return upgraded ? UpgradedDescription : Description;
    }
    // A new piece with every field copied.
    std::shared_ptr<Equipment> Clone() const { return std::make_shared<Equipment>(*this); }
};

} // namespace Vesk::Core
