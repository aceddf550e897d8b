#pragma once

// The cursor that gamepad and keyboard selection moves over the hands, the board
// and the battle inventory (the tutorial battle has its own).

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::Common {

class GameplaySelectionCursor : public engine::Component
{
public:
    virtual void MoveLeft() = 0;
    virtual void MoveRight() = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    virtual engine::Vector2 ScreenPosition() const = 0;
    // A hand card, or the unit standing on the tile under the cursor.
    virtual engine::GameObject* UnitUnderCursor() const = 0;
    virtual engine::GameObject* InventoryItemUnderCursor() const = 0;
    virtual void Recompute() = 0;
    virtual void RecomputeInventoryIndex() = 0;
    // Player 1's hand row for index 0, player 2's otherwise.
    virtual void SetStartForPlayer(int playerIndex) = 0;
    // Puts the cursor on the tile when it can stand there.
    virtual bool TryPlaceOnTile(engine::GameObject& tile) = 0;
    virtual void OpenInventory() = 0;
    virtual void CloseInventory() = 0;
};

} // namespace Vesk::Common
