#pragma once

// What the gamepad cursor needs of the battle inventory window: its items' slots in
// order (one per item) and opening and closing it.

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::UI {

class BattleInventorySlots : public engine::Component
{
public:
    virtual int ItemCount() const = 0;
    // The slot of the item at the index, null when there is none.
    virtual engine::GameObject* Slot(int index) const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

} // namespace Vesk::UI
