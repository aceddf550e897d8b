#pragma once

// The battle inventory's item drag as gamepad and keyboard selection drives it.

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::Common {

class GameplayItemDrag : public engine::Component
{
public:
    virtual void BeginDrag(engine::GameObject& item) = 0;
    // One step of the drag: the item follows the pointer.
    virtual void ContinueDrag(engine::GameObject& item) = 0;
    // The item is used on what is under the pointer.
    virtual void EndDrag(engine::GameObject& item) = 0;
    virtual void CancelDrag(engine::GameObject& item) = 0;
};

} // namespace Vesk::Common
