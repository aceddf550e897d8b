#include "game/Game/Equipment.hpp"

#include "engine/core/Log.hpp"
#include "game/Game/UnitData.hpp"

namespace Vesk::Core {

void Equipment::Equip(const UnitData& unit) const
{
    engine::Log::Info(Name + " equipped on " + unit.Name + ".");
}

} // namespace Vesk::Core
