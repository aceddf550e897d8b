/*
 * Consuming an item just logs its name; the item stays unchanged.
 */
#include "game/Game/Consumable.hpp"

#include "engine/core/Log.hpp"

namespace Vesk::Core {

void Consumable::Consume() const
{
    engine::Log::Info(Name + " consumed.");
}

} // namespace Vesk::Core
