#pragma once

// What battle selection by gamepad and keyboard asks of the battle: its commanded
// unit, the units' states and tiles, and the moves a picked unit makes. Units and
// tiles are their objects.

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class GameObject;
}

namespace Vesk::Common {

class GameplaySelectionBattle : public engine::Component
{
public:
    virtual engine::GameObject* CurrentCommandUnit() const = 0;
    // The unit waits on a tile to be deployed.
    virtual bool IsCommanding(const engine::GameObject& unit) const = 0;
    // The unit stands deployed on the board.
    virtual bool IsDeployed(const engine::GameObject& unit) const = 0;
    // Its side's turn, the playing phase, nothing running that holds the unit.
    virtual bool IsReadyToSelect(const engine::GameObject& unit) const = 0;
    virtual engine::GameObject* TileOf(const engine::GameObject& unit) const = 0;
    virtual engine::GameObject* LastDeployedTileOf(const engine::GameObject& unit) const = 0;
    virtual engine::GameObject* FindFirstPlayableTile() const = 0;
    virtual engine::GameObject* FindFieldTileInDirection(const engine::GameObject& start,
                                                         engine::Vector2 direction) const = 0;
    // A commanded unit is on its way to another tile.
    virtual bool IsSimulatingMoveToTile() const = 0;
    // Moves the commanded unit to the tile as if dragged there.
    virtual void StartSimulateMoveToTile(engine::GameObject& tile) = 0;
    // The tile takes its deployed unit up for a new command.
    virtual void RecommandUnitOnTile(engine::GameObject& tile) = 0;
    // The hand unit is pressed as by the pointer and dropped on the tile.
    virtual void DropHandUnitOnTile(engine::GameObject& unit, engine::GameObject& tile) = 0;
    // The press that picked a unit must not deploy it in the same frame.
    virtual void MarkGamepadSkipDeployThisFrame() = 0;
};

} // namespace Vesk::Common
