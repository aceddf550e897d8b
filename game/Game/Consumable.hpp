#pragma once

// A consumable item: one use on a target of its kind.

#include "game/Game/ContentEnums.hpp"
#include "game/Game/Item.hpp"

namespace Vesk::Core {

class Consumable : public Item
{
public:
    ItemTargetType TargetType = ItemTargetType::Any;
    ItemUsageType UsageType = ItemUsageType::None;

    // Writes "<Name> consumed.".
    void Consume() const;
};

} // namespace Vesk::Core
